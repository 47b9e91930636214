// The worksheet functions ranks and ranks_from_file: 1-based rank groups of one variable.
#include "core/error.h"
#include "stats/stats_functions.h"

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "addin/table_converters.h"
#include "data/column_appenders.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/output_file.h"
#include "addin/cell_values.h"
#include "stats/rank_groups.h"

namespace velquor {

namespace {

// numBins is required and must be at least 1. order is optional: direction is set to 1 before
// arg_to_int so that value stands when no order is read, and only 1 or -1 pass.
void read_bins_and_order(const CellMatrix& numBins, const CellMatrix& order, int& bins, int& direction) {
    arg_to_int_required(numBins, bins, "Input numBins must be a positive integer");
    if (bins < 1) throw velquor::error("Input numBins must be a positive integer");
    direction = 1;
    arg_to_int(order, direction, "Input order must be 1 or -1");
    if (direction != 1 && direction != -1) throw velquor::error("Input order must be 1 or -1");
}

}  // namespace

CellMatrix ranks(const CellMatrix& inputData, const CellMatrix& numBins, const CellMatrix& order) {
    // Only a single column is accepted. range_to_table_row_mask splits it into the header name,
    // the rows and a flag per row.
    if (is_empty_argument(inputData)) throw velquor::error("Error: input data is missing");
    if (inputData.ColumnsInStructure() > 1) throw velquor::error("Error: input data must be in one column");
    std::vector<std::string> names;
    row_matrix values;
    std::vector<bool> flags;
    range_to_table_row_mask(inputData, names, values, flags);
    int bins = 0, direction = 1;
    // Bins and order are read after the data, so a data error is reported first.
    read_bins_and_order(numBins, order, bins, direction);
    const std::vector<double> numbers = rank_numbers(values, flags, bins, direction);

    // One header row named r plus the variable name, then one row per data row holding the rank
    // number where flagged and a period otherwise.
    CellMatrix result(values.size() + 1, 1);
    result(0, 0) = "r" + names[0];
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (flags[i])
            result(i + 1, 0) = numbers[i];
        else
            result(i + 1, 0) = ".";
    }
    return result;
}

// The files must differ. The delimiter is parsed and the flagged column loaded before rankVarName,
// numBins and order are checked, so errors in those arguments are raised only after the file is
// read.
CellMatrix ranks_from_file(const CellMatrix& varName, const std::string& filename, const CellMatrix& rankVarName,
                           const std::string& outfilename, const CellMatrix& numBins, const CellMatrix& order,
                           const CellMatrix& delimiter) {
    // By identity: another spelling of the same path, or a link to it, is the same file.
    if (same_file(filename, outfilename)) throw velquor::error("input file and output file must be different");
    const char delim = parse_delimiter(delimiter);
    std::vector<std::string> names;
    row_matrix values;
    std::vector<bool> flags;
    load_x_flagged_from_file(filename, delim, varName, names, values, flags);
    // rankVarName must be one text cell; empty, multi-cell and non-text arguments each throw their
    // own message.
    if (is_empty_argument(rankVarName)) throw velquor::error("Error: rank variable name is missing");
    if (rankVarName.RowsInStructure() * rankVarName.ColumnsInStructure() > 1)
        throw velquor::error("Error: only one rank variable name, rankVarName, is allowed");
    if (!rankVarName(0, 0).IsText()) throw velquor::error("Error: rank variable name, rankVarName, is not a string");
    const std::string rank_name = cell_text(rankVarName(0, 0));
    int bins = 0, direction = 1;
    read_bins_and_order(numBins, order, bins, direction);
    // Unflagged rows get 0 in numbers, and append_vector receives the flags alongside.
    const std::vector<double> numbers = rank_numbers(values, flags, bins, direction);
    append_vector(filename, delim, rank_name, numbers, flags, outfilename);
    // The return value is only a confirmation text naming the new column and the output file.
    return CellMatrix(CellValue(rank_name + " has been appended in the file " + outfilename));
}

// Both registrations describe the arguments in parameter order; ranks_from_file takes varName
// before filename.
VELQUOR_FUNCTION(ranks, " Creates 1-based ranks of data points given a column of data ",
                 range("inputData", " One column of numerical data with header in the first row "),
                 range("numBins", " Number of bins "),
                 range("order", " Optional: The order of ranking, 1 for ascending, -1 for descending. Default: 1 "
                                "for ascending "))

VELQUOR_FUNCTION(ranks_from_file, " Creates 1-based ranks of data points given a data file ",
                 range("varName", " Variable name of a numerical variable for ranking "),
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("rankVarName", " Rank variable name "), text("outfilename", " Output data file name "),
                 range("numBins", " Number of bins "),
                 range("order", " Optional: The order of ranking, 1 for ascending, -1 for descending. Default: 1 "
                                "for ascending "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "))

}  // namespace velquor
