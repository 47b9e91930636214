/*
 * Builds the neural-network report table. sized_neural_network_report makes an empty table whose
 * row and column counts come from the objective, the layer sizes and the number of epoch rows.
 * write_network_ls_fit fills the least-squares fit block in rows 2 to 18. write_network_blocks
 * writes from the structure row on: the layer node counts, one block of final weights per pair of
 * adjacent layers, the epoch errors and the end line. The sizing and the writer must agree row for
 * row: a block added or widened in one must be counted in the other.
 */
#include "models/classifiers/neural_network_report.h"

#include <algorithm>

#include "addin/report_table.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "models/eval/binary_fit_rows.h"

namespace velquor {

namespace {

// Counts and indices go into the table as numeric cells.
CellValue whole(std::size_t n) { return CellValue(static_cast<double>(n)); }

// l is the index of the source layer and L the number of layers. Layer l for 1 <= l <= L-2 is
// hidden layer l, so block L-2 is the one that feeds the output.
std::string weights_title(std::size_t l, std::size_t L) {
    // A network without hidden layers has one block, from the inputs straight to the output.
    if (l == 0) return L == 2 ? "Weights from input layer to output layer" : "Weights from input layer to hidden layer 1";
    if (l == L - 2) return "Weights from hidden layer " + std::to_string(l) + " to output layer";
    return "Weights from hidden layer " + std::to_string(l) + " to hidden layer " + std::to_string(l + 1);
}

}  // namespace

// Rows 0 to 18 hold the handle and the fit block for "LS". Any other objective gets two more rows
// before the structure block.
std::size_t neural_network_structure_row(const std::string& objective) { return objective == "LS" ? 20 : 22; }

CellMatrix sized_neural_network_report(const std::string& objective, const std::vector<std::int32_t>& layerSizes,
                                       std::size_t historyRows) {
    const std::uint64_t L = layerSizes.size();
    // Worked example, "LS" with layers {3, 4, 1} and 10 epochs: 20 + 3 + 6 + 10 = 39, and the loop
    // adds (3+4) + (4+4) = 15, so there are 54 rows. The end line lands in the last row, 53.
    std::uint64_t rows = neural_network_structure_row(objective) + L + 6 + historyRows;
    std::uint64_t columns = objective == "LS" ? 6 : 5;
    for (std::size_t l = 0; l < layerSizes.size(); ++l) {
        const auto n = static_cast<std::uint64_t>(layerSizes[l]);
        // A weight block from layer l takes n_l + 4 rows: title, header, n_l input rows, the
        // intercept row and one blank row. The output layer starts no block.
        if (l + 1 < layerSizes.size()) rows += n + 4;
        // A block's width is the receiving layer's unit count plus the two label columns. This is
        // why l = 0, the input layer, never widens the table.
        if (l >= 1) columns = std::max(columns, n + 2);
    }
    // The sums are kept in 64 bits so that huge layer sizes cannot wrap around before this check.
    // The casts to 32 bits below depend on it.
    if (rows > UINT32_MAX || columns > UINT32_MAX) throw velquor::error("The neural network report is too large");
    // Refused before the table is made: a hidden layer wider than the sheet would otherwise cost
    // gigabytes and minutes for a table that is refused in the end.
    check_result_fits_sheet(rows, columns);
    CellMatrix report;
    reset_output_table(report, static_cast<std::uint32_t>(rows), static_cast<std::uint32_t>(columns));
    return report;
}

void write_network_ls_fit(CellMatrix& report, const contPerformanceStats& T, const contPerformanceStats& S,
                          std::size_t trainingRows, std::size_t testingRows, std::size_t numVariables) {
    // m and q are the training record and parameter counts. They give the degrees of freedom q-1,
    // m-q and m-1; for m = 100 and q = 5 that is 4, 95 and 99.
    const double m = T.numRecords, q = T.numParams;
    put_cells(report, 2, 0, {"Analysis of Variance"});
    put_cells(report, 4, 1, {"Training", "Testing"});
    // The record counts come from the caller's row counts, not from the statistics.
    put_cells(report, 5, 0, {"Number of records", whole(trainingRows), whole(testingRows)});
    put_cells(report, 6, 0, {"Number of variables", whole(numVariables), whole(numVariables)});
    put_cells(report, 7, 0, {"R-Sqaure", T.rSquare, S.rSquare});
    put_cells(report, 8, 0, {"Adj R-Square", T.adjRSquare, S.adjRSquare});
    put_cells(report, 10, 0, {"RMSE", T.rmse, S.rmse});
    put_cells(report, 11, 0, {"Y-actual Mean", T.yMean, S.yMean});
    put_cells(report, 12, 0, {"Y-predicted Mean", T.yPredMean, S.yPredMean});
    put_cells(report, 13, 0, {"Coeff Var", T.coeffVar, S.coeffVar});
    put_cells(report, 15, 1, {"DF", "Sum", "Mean", "F Value", "P Value"});
    // The analysis of variance rows describe the training fit only. F and P values appear on the
    // SSR row alone.
    put_cells(report, 16, 0, {"SSR", q - 1, T.ssr, per_df(T.ssr, q - 1), T.fValue, T.pValue});
    put_cells(report, 17, 0, {"SSE", m - q, T.sse, per_df(T.sse, m - q)});
    put_cells(report, 18, 0, {"SST", m - 1, T.sst, per_df(T.sst, m - 1)});
}

void write_network_blocks(CellMatrix& report, const neuralNet& net, const row_matrix& history) {
    const std::vector<std::int32_t>& n = net.layerSizes;
    const std::size_t L = n.size();
    const std::size_t S0 = neural_network_structure_row(net.objective);
    put_cells(report, S0, 0, {"Neural network structure"});
    put_cells(report, S0 + 1, 0, {"Layer", "Nodes"});
    put_cells(report, S0 + 2, 0, {"Input layer", n[0]});
    // Only the layers between the first and the last are hidden, so L = 2 writes no row here.
    for (std::size_t i = 1; i + 1 < L; ++i) put_cells(report, S0 + 2 + i, 0, {"Hidden layer " + std::to_string(i), n[i]});
    // The output layer row is at S0 + L + 1. The weight blocks start two rows later, at S0 + L +
    // 3, which leaves one blank row.
    put_cells(report, S0 + L + 1, 0, {"Output layer", n[L - 1]});

    std::size_t row = S0 + L + 3;
    for (std::size_t l = 0; l + 1 < L; ++l) {
        const row_matrix& F = net.finalWeights[l];
        // F holds one row per receiving unit. Each row has n[l] input weights, then the intercept
        // weight at index n[l].
        const auto inputs = static_cast<std::size_t>(n[l]), units = F.size();
        put_cells(report, row, 0, {weights_title(l, L)});
        put_cells(report, row + 1, 0, {"Variable", "Node"});
        for (std::size_t k = 1; k <= units; ++k) report(row + 1, k + 1) = whole(k);
        // Rows of blocks after the first are named after their source hidden layer and numbered by
        // node.
        const std::string hidden = "Hidden layer " + std::to_string(l);
        for (std::size_t j = 0; j <= inputs; ++j) {
            const std::size_t r = row + 2 + j;
            if (j < inputs)
                put_cells(report, r, 0, {l == 0 ? net.variableNames[j] : hidden, whole(j + 1)});
            else
                put_cells(report, r, 0, {"Intercept", "Intercept"});
            // Each receiving unit k gets column k + 2, matching the node number k + 1 written in
            // the header row.
            for (std::size_t k = 0; k < units; ++k) report(r, k + 2) = F[k][j];
        }
        // The + 4 here must match the n + 4 per block in sized_neural_network_report.
        row += inputs + 4;
    }

    put_cells(report, row, 0, {"Epoch", "MSE Training", "MSE Testing"});
    for (std::size_t h = 0; h < history.size(); ++h)
        put_cells(report, row + 1 + h, 0, {whole(h + 1), history[h][0], history[h][1]});
    // One blank row after the last epoch row, then the end line. With the sizing above this is the
    // table's last row.
    report(row + history.size() + 2, 0) = end_of_output_marker + "neural network";
}

}  // namespace velquor
