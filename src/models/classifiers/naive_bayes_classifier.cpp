// naive_bayes_classifier and its file twin: relative-frequency estimates of the class priors and
// of each predictor value within each class, without smoothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "addin/frame.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/classifiers/classifier_models.h"
#include "models/classifiers/naive_bayes_models.h"
#include "models/classifiers/naive_bayes_tally.h"

namespace velquor {

namespace {

// Writes a Freq/Prob title pair for each class, in columns 2k+1 and 2k+2, leaving column 0 for row
// labels.
void put_freq_prob_titles(CellMatrix& out, std::size_t row, std::size_t K) {
    for (std::size_t k = 0; k < K; ++k) {
        out(row, 2 * k + 1) = CellValue("Freq");
        out(row, 2 * k + 2) = CellValue("Prob");
    }
}

}  // namespace

// The tally becomes the model; the report shows its values and classes in ascending order.
void do_naive_bayes_classifier(const std::vector<std::string>& names, const std::string& kinds,
                               const std::vector<int>& positions, const std::string& targetName,
                               const naive_bayes_tally& tally, CellMatrix& result) {
    // fit_naive_bayes turns the tally into the model record. It also returns the record count, the
    // class counts and the per-level counts that the report shows next to the probabilities.
    naive_bayes_fit f = fit_naive_bayes(names, kinds, positions, tally);
    naiveBayesResult& fit = f.result;
    const std::size_t p = kinds.size();
    const std::size_t K = fit.priors.size();
    const double N = f.N;
    const std::vector<double>& classCounts = f.classCounts;
    const std::vector<row_matrix>& counts = f.counts;
    // Per predictor: its values as cells for the report.
    std::vector<std::vector<CellValue>> levelCells(p);
    // Rows 0 to 10 hold the header block. Each predictor then needs a name row and one row per
    // level, plus a blank row and the end row. For one predictor with 2 levels this gives 13 + 3 =
    // 16 rows: the name at row 11, levels at 12 and 13, and the end marker at 15.
    std::size_t totalRows = 11 + 2;
    for (std::size_t v = 0; v < p; ++v) {
        // Predictors of kind 'N' list their numeric levels; every other kind lists text levels.
        if (kinds[v] == 'N')
            for (double value : f.levelNumbers[v]) levelCells[v].emplace_back(value);
        else
            for (const std::string& value : f.levelTexts[v]) levelCells[v].emplace_back(value);
        totalRows += levelCells[v].size() + 1;
    }

    // One label column plus a Freq/Prob pair per class.
    CellMatrix out(totalRows, 2 * K + 1);
    out(2, 0) = CellValue("Number of records");
    out(2, 1) = CellValue(N);
    out(3, 0) = CellValue("Number of variables");
    out(3, 1) = CellValue(static_cast<double>(p));
    out(4, 0) = CellValue("Number of target classes");
    out(4, 1) = CellValue(static_cast<double>(K));
    out(6, 0) = CellValue("Target");
    out(7, 0) = CellValue(targetName);
    for (std::size_t k = 0; k < K; ++k) {
        out(6, 2 * k + 1) = CellValue("Class " + std::to_string(k + 1));
        // The class label cell is a number or text depending on the target's kind.
        out(6, 2 * k + 2) = fit.numericTarget ? CellValue(fit.numericClasses[k]) : CellValue(fit.textClasses[k]);
        out(8, 2 * k + 1) = CellValue(classCounts[k]);
        out(8, 2 * k + 2) = CellValue(fit.priors[k]);
    }
    // Row 7 puts the Freq/Prob titles beside the target name; row 8 below holds each class's count
    // and prior.
    put_freq_prob_titles(out, 7, K);
    out(10, 0) = CellValue("Variable");
    put_freq_prob_titles(out, 10, K);
    std::size_t row = 11;
    for (std::size_t v = 0; v < p; ++v) {
        // Each predictor gets a row with its name, then one row per level with the count and
        // conditional probability under each class.
        out(row++, 0) = CellValue(names[v]);
        for (std::size_t i = 0; i < levelCells[v].size(); ++i, ++row) {
            out(row, 0) = levelCells[v][i];
            for (std::size_t k = 0; k < K; ++k) {
                out(row, 2 * k + 1) = CellValue(counts[v][i][k]);
                out(row, 2 * k + 2) = CellValue(fit.condProbs[v][i][k]);
            }
        }
    }
    out(row + 1, 0) = CellValue("End of output: naive_bayes_classifier");
    // The record is moved into the model, so fit must not be read after this line.
    const handle_c<naiveBayesClassificationModel> handle(new naiveBayesClassificationModel(std::move(fit)));
    out(0, 0) = CellValue(std::string(naiveBayesClassificationModelHandle_to_string(handle)));
    // result is replaced only at the end, so an exception anywhere above leaves the caller's
    // result unchanged.
    result = std::move(out);
}

// Tallies the worksheet tables row by row, then reports through the tally overload shared with the
// file version.
void do_naive_bayes_classifier(const std::vector<std::string>& names, const mixedTable& X,
                               const std::string& targetName, const mixedTable& Y, CellMatrix& result) {
    // Each x row must pair with the y row of the same index.
    if (Y.row_count != X.row_count) throw velquor::error("The lengths of input data for x and y must be equal");
    const std::size_t N = static_cast<std::size_t>(X.row_count);
    const std::size_t p = X.column_kinds.size();
    // The target is the first column of Y; at() throws std::out_of_range when Y has no columns.
    const char targetKind = Y.column_kinds.at(0);
    const auto target = static_cast<std::size_t>(Y.column_positions.at(0));
    naive_bayes_tally tally(targetKind, X.column_kinds);
    for (std::size_t r = 0; r < N; ++r) {
        // Each record is opened with its class value before its predictor values are added.
        if (targetKind == 'N') tally.begin_record(Y.numeric_block[r][target]);
        else tally.begin_record(std::string_view(Y.text_block[r][target]));
        for (std::size_t v = 0; v < p; ++v) {
            // column_positions index within the numeric or text block that matches the column's
            // kind.
            const auto j = static_cast<std::size_t>(X.column_positions[v]);
            if (X.column_kinds[v] == 'N') tally.add(v, X.numeric_block[r][j]);
            else tally.add(v, std::string_view(X.text_block[r][j]));
        }
    }
    do_naive_bayes_classifier(names, X.column_kinds, X.column_positions, targetName, tally, result);
}

// read_nb_xy splits the ranges into predictor names and typed tables before tallying.
CellMatrix naive_bayes_classifier(const CellMatrix& x, const CellMatrix& y) {
    std::vector<std::string> names;
    mixedTable X, Y;
    std::string targetName;
    read_nb_xy(x, y, names, X, targetName, Y);
    CellMatrix result;
    do_naive_bayes_classifier(names, X, targetName, Y, result);
    return result;
}

CellMatrix naive_bayes_classifier_from_file(const std::string& filename, const CellMatrix& xNames,
                                            const CellMatrix& yName, const CellMatrix& delimiter) {
    // The delimiter is parsed before the file is read, so a bad delimiter fails first.
    const char separator = parse_delimiter(delimiter);
    std::vector<std::string> names;
    std::string targetName, kinds;
    read_nb_file_names(xNames, yName, names, targetName);
    std::vector<int> positions;
    // tally_nb_file streams the file into the tally and fills kinds and positions for the report.
    const naive_bayes_tally tally = tally_nb_file(filename, separator, names, targetName, kinds, positions);
    CellMatrix result;
    do_naive_bayes_classifier(names, kinds, positions, targetName, tally, result);
    return result;
}

// Registers both worksheet functions with argument lists in the order of their C++ signatures.
VELQUOR_FUNCTION(naive_bayes_classifier, " Performs the naive Bayes classification ",
                 range("x", " Input data of independent variables with headers in the first row. Each variable "
                            "must be either categorical variable or discretized numerical variable "),
                 range("y", " Input data of dependent variable with header in the first row. It can be binary or "
                            "multi-class variable "))

VELQUOR_FUNCTION(naive_bayes_classifier_from_file, " Performs the naive Bayes classification given a data file ",
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("xNames", " Independent variable names in one row or one column. Each variable must be "
                                 "either categorical variable or discretized numerical variable "),
                 range("yName", " Dependent variable name. It can be binary or multi-class variable "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "))

}  // namespace velquor
