/*
 * Writes fit-statistic blocks into a report at a given row offset. For a binary target it gives
 * the frequency table, AIC, SC, -2LogL, the likelihood-ratio R-squares and the pair statistics.
 * For a continuous target it gives the analysis-of-variance table with R-squares, RMSE and means.
 * Each row sits at a fixed distance from offset, with blank rows between groups.
 */
#include "models/eval/binary_fit_rows.h"

#include <cmath>

#include "addin/report_table.h"

namespace velquor {

// A zero degree of freedom gives an empty cell instead of an infinity or NaN; e.g. per_df(12, 4)
// is 3.
CellValue per_df(double sum, double df) { return df != 0.0 ? CellValue(sum / df) : CellValue(); }

void write_binary_fit_rows(CellMatrix& report, const std::string& yName, const CellValue& eventLevel,
                           const CellValue& otherLevel, double n, double ne, double W, double We, double p, double k,
                           double ll0, double llf, const binPerformanceStats& s, std::size_t offset) {
    // Example: ll0 = -60, llf = -50 and n = 100 give 1 - exp(-0.2) ≈ 0.181. The max-rescaled form
    // divides this by 1 - exp(-1.2) ≈ 0.699, giving ≈ 0.259.
    const double r2 = 1.0 - std::exp(2.0 * (ll0 - llf) / n);
    put_cells(report, offset + 2, 0, {"Model Performance"});
    put_cells(report, offset + 4, 0, {yName, "Freq", "Percent", "Weight", "Weight Percent"});
    put_cells(report, offset + 5, 0, {"ALL", n, 1.0, W, 1.0});
    put_cells(report, offset + 6, 0, {eventLevel, ne, ne / n, We, We / W});
    put_cells(report, offset + 7, 0, {otherLevel, n - ne, (n - ne) / n, W - We, (W - We) / W});
    put_cells(report, offset + 8, 0, {"Number of Variables", p});
    put_cells(report, offset + 10, 1, {"Intercept Only", "Full Model"});
    // The intercept-only model counts one parameter and the full model k + 1; SC charges ln n per
    // parameter instead of 2.
    put_cells(report, offset + 11, 0, {"AIC", 2.0 - 2.0 * ll0, 2.0 * (k + 1.0) - 2.0 * llf});
    put_cells(report, offset + 12, 0, {"SC", std::log(n) - 2.0 * ll0, (k + 1.0) * std::log(n) - 2.0 * llf});
    put_cells(report, offset + 13, 0, {"-2LogL", -2.0 * ll0, -2.0 * llf});
    put_cells(report, offset + 14, 0, {"R-Square", CellValue(), r2});
    put_cells(report, offset + 15, 0, {"Max-rescaled R-Square", CellValue(), r2 / (1.0 - std::exp(2.0 * ll0 / n))});
    put_cells(report, offset + 17, 0, {"%Concordant", s.pctConcordant, "Somers' D", s.somersD});
    put_cells(report, offset + 18, 0, {"%Discordant", s.pctDiscordant, "Gamma", s.gamma});
    put_cells(report, offset + 19, 0, {"%Tied", s.pctTied, "Tau-a", s.tauA});
    put_cells(report, offset + 20, 0, {"#Pairs", s.numPairs, "c", s.cStatistic});
}

void write_regression_fit_rows(CellMatrix& report, double numVariables, const contPerformanceStats& s,
                               std::size_t offset) {
    const double m = s.numRecords, q = s.numParams;
    put_cells(report, offset + 2, 0, {"Analysis of Variance"});
    put_cells(report, offset + 4, 0, {"Number of Records", m});
    put_cells(report, offset + 5, 0, {"Number of Variables", numVariables});
    put_cells(report, offset + 6, 0, {"R-Square", s.rSquare});
    put_cells(report, offset + 7, 0, {"Adj R-Square", s.adjRSquare});
    put_cells(report, offset + 9, 1, {"DF", "Sum", "Mean", "F Value", "P Value"});
    // q includes the intercept, so the model has q - 1 degrees of freedom, the error m - q and the
    // total m - 1.
    put_cells(report, offset + 10, 0, {"SSR", q - 1, s.ssr, per_df(s.ssr, q - 1), s.fValue, s.pValue});
    put_cells(report, offset + 11, 0, {"SSE", m - q, s.sse, per_df(s.sse, m - q)});
    put_cells(report, offset + 12, 0, {"SST", m - 1, s.sst, per_df(s.sst, m - 1)});
    put_cells(report, offset + 14, 0, {"RMSE", s.rmse});
    put_cells(report, offset + 15, 0, {"Y-actual Mean", s.yMean});
    put_cells(report, offset + 16, 0, {"Y-predicted Mean", s.yPredMean});
    put_cells(report, offset + 17, 0, {"Coeff Var", s.coeffVar});
}

}  // namespace velquor
