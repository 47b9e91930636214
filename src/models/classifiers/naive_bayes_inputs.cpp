/*
 * Reads naive Bayes training data from worksheet ranges or from a delimited file. read_nb_xy
 * checks the x and y ranges and converts each into a mixed table. read_nb_file_names checks the
 * predictor and target names and trims them. read_nb_file_xy uses those names to read the file
 * twice, once for the predictors and once for the target. tally_nb_file instead reads the file
 * once and streams each line into a naive_bayes_tally, so no table is kept.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/mixed_line_reader.h"
#include "data/text_readers.h"
#include "models/classifiers/naive_bayes_models.h"

namespace velquor {

void read_nb_xy(const CellMatrix& x, const CellMatrix& y, std::vector<std::string>& names, mixedTable& X,
                std::string& yName, mixedTable& Y) {
    // The first row is the header, so a range of fewer than two rows has no data row.
    if (x.RowsInStructure() < 2) throw velquor::error("there is no input data for x");
    if (y.RowsInStructure() < 2) throw velquor::error("there is no input data for y");
    if (y.ColumnsInStructure() != 1) throw velquor::error("Input data for y must be in one column");
    // The y header must be text because it becomes yName.
    if (!y(0, 0).IsText()) throw velquor::error("Header for variable name y must be a string");
    // Row counts include the header row, so the data rows of x and y must match one to one.
    if (x.RowsInStructure() != y.RowsInStructure())
        throw velquor::error("The lengths of input data for x and y must be equal");
    range_to_mixed_table(x, names, X);
    std::vector<std::string> yNames;
    range_to_mixed_table(y, yNames, Y);
    // y has exactly one column, so yNames holds one name.
    yName = yNames.at(0);
}

void read_nb_file_names(const CellMatrix& xNames, const CellMatrix& yName, std::vector<std::string>& names,
                        std::string& targetName) {
    if (is_empty_argument(xNames)) throw velquor::error("Error: independent variable names (xNames) are missing");
    names.clear();
    // The one-column test comes first, so a single cell is read as a column of one name.
    if (xNames.ColumnsInStructure() == 1)
        column_to_string_vector(xNames, 0, names);
    else if (xNames.RowsInStructure() == 1)
        row_to_string_vector(xNames, 0, names);
    else
        throw velquor::error("Error: independent variable names must be in one row or one column");
    if (is_empty_argument(yName)) throw velquor::error("Error: dependent variable name (yName) is missing");
    if (yName.RowsInStructure() != 1 || yName.ColumnsInStructure() != 1)
        throw velquor::error("Error: only one dependent variable name (yName) is allowed");
    if (!yName(0, 0).IsText()) throw velquor::error("Error: dependent variable name (yName) is not a string");
    // Names are trimmed only after every check has passed.
    for (std::string& name : names) trim_string(name, 0);
    targetName = cell_to_string(yName(0, 0));
    trim_string(targetName, 0);
}

void read_nb_file_xy(const std::string& filename, char delimiter, const CellMatrix& xNames, const CellMatrix& yName,
                     std::vector<std::string>& names, mixedTable& X, std::string& targetName, mixedTable& Y) {
    read_nb_file_names(xNames, yName, names, targetName);
    read_file_mixed_table(filename, delimiter, names, X);
    std::vector<std::string> target{targetName};
    read_file_mixed_table(filename, delimiter, target, Y);
}

naive_bayes_tally tally_nb_file(const std::string& filename, char delimiter, std::vector<std::string>& names,
                                const std::string& targetName, std::string& kinds, std::vector<int>& positions) {
    mixed_line_reader in(filename, delimiter);
    if (names.empty()) names = in.header();
    // The target is read with the predictors, but a target missing from the header fails only
    // once every line has passed the predictors' checks, as when the target is read after them.
    const std::vector<std::string>& header = in.header();
    const bool targetFound = std::find(header.begin(), header.end(), targetName) != header.end();
    std::vector<std::string> columns = names;
    // The target is appended after the predictors, so reader column p is the target and columns 0
    // to p-1 are the predictors.
    if (targetFound) columns.push_back(targetName);
    in.start(columns);
    const std::size_t p = names.size();
    // Only the predictors' kinds are returned; the target's kind is read separately below.
    kinds = in.kinds().substr(0, p);
    positions.assign(p, 0);
    int numeric = 0, text = 0;
    // Each predictor is numbered within its own kind's block. For example, kinds "NCN" give
    // positions 0, 0, 1.
    for (std::size_t v = 0; v < p; ++v) positions[v] = kinds[v] == 'N' ? numeric++ : text++;
    // The 'C' is only a placeholder when the target is absent, since no record is tallied in that
    // case.
    const char targetKind = targetFound ? in.kinds()[p] : 'C';
    naive_bayes_tally tally(targetKind, kinds);
    while (in.next()) {
        checked_count(in.line_number());
        // Without the target, lines are still read to the end so that their checks run, but
        // nothing is tallied.
        if (!targetFound) continue;
        // begin_record must come before the add calls, because add counts each value under the
        // class set here.
        if (targetKind == 'N') tally.begin_record(in.number(p));
        else tally.begin_record(in.text(p));
        for (std::size_t v = 0; v < p; ++v) {
            if (kinds[v] == 'N') tally.add(v, in.number(v));
            else tally.add(v, in.text(v));
        }
    }
    if (!targetFound) map_columns(header, {targetName});  // throws the reader's message
    return tally;
}

}  // namespace velquor
