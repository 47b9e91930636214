// naive_bayes_classifier and its file twin: relative-frequency estimates of the class priors and
// of each predictor value within each class, without smoothing.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

#include "addin/frame.h"
#include "data/delimited_file.h"
#include "models/classifiers/naive_bayes_models.h"

namespace {

// Levels of column `position` of a block in ascending order (numbers by value, texts by
// unsigned byte), the level map, and each row's level index: one hash look-up per row, then the
// L distinct values sorted.
template <typename Value>
void level_rows(const std::vector<std::vector<Value>>& block, int position, std::vector<Value>& levels,
                std::map<Value, std::int32_t>& map, std::vector<std::int32_t>& rows) {
    const auto j = static_cast<std::size_t>(position);
    std::unordered_map<Value, std::int32_t> seen;
    std::vector<Value> distinct;
    rows.resize(block.size());
    for (std::size_t r = 0; r < block.size(); ++r) {
        const auto [it, added] = seen.try_emplace(block[r][j], static_cast<std::int32_t>(distinct.size()));
        if (added) distinct.push_back(block[r][j]);
        rows[r] = it->second;
    }
    std::vector<std::int32_t> order(distinct.size()), rank(distinct.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
        return distinct[static_cast<std::size_t>(a)] < distinct[static_cast<std::size_t>(b)];
    });
    levels.clear();
    map.clear();
    for (std::size_t i = 0; i < order.size(); ++i) {
        rank[static_cast<std::size_t>(order[i])] = static_cast<std::int32_t>(i);
        levels.push_back(distinct[static_cast<std::size_t>(order[i])]);
        map.emplace_hint(map.end(), levels.back(), static_cast<std::int32_t>(i));
    }
    for (std::int32_t& row : rows) row = rank[static_cast<std::size_t>(row)];
}

void put_freq_prob_titles(CellMatrix& out, std::size_t row, std::size_t K) {
    for (std::size_t k = 0; k < K; ++k) {
        out(row, 2 * k + 1) = CellValue("Freq");
        out(row, 2 * k + 2) = CellValue("Prob");
    }
}

}  // namespace

void do_naive_bayes_classifier(const std::vector<std::string>& names, const mixedTable& X,
                               const std::string& targetName, const mixedTable& Y, CellMatrix& result) {
    const std::size_t N = static_cast<std::size_t>(X.row_count);
    const std::size_t p = X.column_kinds.size();
    naiveBayesResult fit;
    fit.numericTarget = Y.column_kinds.at(0) == 'N';
    std::vector<std::int32_t> classOf;
    if (fit.numericTarget) {
        std::map<double, std::int32_t> map;
        level_rows(Y.numeric_block, Y.column_positions.at(0), fit.numericClasses, map, classOf);
    } else {
        std::map<std::string, std::int32_t> map;
        level_rows(Y.text_block, Y.column_positions.at(0), fit.textClasses, map, classOf);
    }
    if (classOf.size() != N) throw "The lengths of input data for x and y must be equal";
    const std::size_t K = fit.numericTarget ? fit.numericClasses.size() : fit.textClasses.size();
    std::vector<double> classCounts(K, 0.0);
    for (std::int32_t k : classOf) classCounts[static_cast<std::size_t>(k)] += 1.0;
    for (double n : classCounts) fit.priors.push_back(n / static_cast<double>(N));
    fit.varNames = names;
    fit.varKinds = X.column_kinds;
    fit.varPositions = X.column_positions;

    // Counts per predictor: levels (as cells for the report) and an L_v x K count table.
    std::vector<std::vector<CellValue>> levelCells(p);
    std::vector<row_matrix> counts(p);
    std::vector<std::int32_t> rowLevel;
    std::size_t totalRows = 11 + 2;
    for (std::size_t v = 0; v < p; ++v) {
        std::size_t L = 0;
        if (X.column_kinds[v] == 'N') {
            std::vector<double> levels;
            fit.numericLevelMaps.emplace_back();
            level_rows(X.numeric_block, X.column_positions[v], levels, fit.numericLevelMaps.back(), rowLevel);
            for (double level : levels) levelCells[v].emplace_back(level);
            L = levels.size();
        } else {
            std::vector<std::string> levels;
            fit.textLevelMaps.emplace_back();
            level_rows(X.text_block, X.column_positions[v], levels, fit.textLevelMaps.back(), rowLevel);
            for (const std::string& level : levels) levelCells[v].emplace_back(level);
            L = levels.size();
        }
        counts[v].assign(L, std::vector<double>(K, 0.0));
        for (std::size_t r = 0; r < N; ++r)
            counts[v][static_cast<std::size_t>(rowLevel[r])][static_cast<std::size_t>(classOf[r])] += 1.0;
        row_matrix probs = counts[v];
        for (auto& row : probs)
            for (std::size_t k = 0; k < K; ++k) row[k] /= classCounts[k];
        fit.condProbs.push_back(std::move(probs));
        totalRows += L + 1;
    }

    CellMatrix out(totalRows, 2 * K + 1);
    out(2, 0) = CellValue("Number of records");
    out(2, 1) = CellValue(static_cast<double>(N));
    out(3, 0) = CellValue("Number of variables");
    out(3, 1) = CellValue(static_cast<double>(p));
    out(4, 0) = CellValue("Number of target classes");
    out(4, 1) = CellValue(static_cast<double>(K));
    out(6, 0) = CellValue("Target");
    out(7, 0) = CellValue(targetName);
    for (std::size_t k = 0; k < K; ++k) {
        out(6, 2 * k + 1) = CellValue("Class " + std::to_string(k + 1));
        out(6, 2 * k + 2) = fit.numericTarget ? CellValue(fit.numericClasses[k]) : CellValue(fit.textClasses[k]);
        out(8, 2 * k + 1) = CellValue(classCounts[k]);
        out(8, 2 * k + 2) = CellValue(fit.priors[k]);
    }
    put_freq_prob_titles(out, 7, K);
    out(10, 0) = CellValue("Variable");
    put_freq_prob_titles(out, 10, K);
    std::size_t row = 11;
    for (std::size_t v = 0; v < p; ++v) {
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
    const handle_c<naiveBayesClassificationModel> handle(new naiveBayesClassificationModel(std::move(fit)));
    out(0, 0) = CellValue(std::string(naiveBayesClassificationModelHandle_to_string(handle)));
    result = std::move(out);
}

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
    const char separator = parse_delimiter(delimiter);
    std::vector<std::string> names;
    mixedTable X, Y;
    std::string targetName;
    read_nb_file_xy(filename, separator, xNames, yName, names, X, targetName, Y);
    CellMatrix result;
    do_naive_bayes_classifier(names, X, targetName, Y, result);
    return result;
}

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
