/*
 * Fills the "Model Performance" rows 2 to 20 of a binary model's report. put_cells writes one row
 * from the given column. The two R-squares follow from the log-likelihoods: the likelihood-ratio
 * form 1 - exp(2(ll0 - llf)/n), and the same value divided by its largest reachable value, 1 -
 * exp(2 ll0/n).
 */
#include "models/trees/binary_fit_rows.h"

#include <cmath>

#include "models/woe/woe_report.h"

void write_binary_fit_rows(CellMatrix& report, const std::string& yName, const CellValue& eventLevel,
                           const CellValue& otherLevel, double n, double ne, double W, double We, double p, double k,
                           double ll0, double llf, const binPerformanceStats& s) {
    // With n = 100, ll0 = -60 and llf = -50: exp(-0.2) is about 0.819, so r2 is about 0.181; the
    // rescaled value divides by 1 - exp(-1.2), about 0.699, and gives about 0.259.
    const double r2 = 1.0 - std::exp(2.0 * (ll0 - llf) / n);
    put_cells(report, 2, 0, {"Model Performance"});
    put_cells(report, 4, 0, {yName, "Freq", "Percent", "Weight", "Weight Percent"});
    // The percent columns are fractions, so the ALL row shows 1.0 for both.
    put_cells(report, 5, 0, {"ALL", n, 1.0, W, 1.0});
    put_cells(report, 6, 0, {eventLevel, ne, ne / n, We, We / W});
    put_cells(report, 7, 0, {otherLevel, n - ne, (n - ne) / n, W - We, (W - We) / W});
    put_cells(report, 8, 0, {"Number of Variables", p});
    put_cells(report, 10, 1, {"Intercept Only", "Full Model"});
    // The intercept-only model counts one parameter and the full model k + 1: k = 3 and llf = -50
    // give 8 + 100 = 108.
    put_cells(report, 11, 0, {"AIC", 2.0 - 2.0 * ll0, 2.0 * (k + 1.0) - 2.0 * llf});
    // The same counts, each weighted by log(n) in place of 2.
    put_cells(report, 12, 0, {"SC", std::log(n) - 2.0 * ll0, (k + 1.0) * std::log(n) - 2.0 * llf});
    put_cells(report, 13, 0, {"-2LogL", -2.0 * ll0, -2.0 * llf});
    // The intercept-only column is left empty for both R-squares.
    put_cells(report, 14, 0, {"R-Square", CellValue(), r2});
    put_cells(report, 15, 0, {"Max-rescaled R-Square", CellValue(), r2 / (1.0 - std::exp(2.0 * ll0 / n))});
    put_cells(report, 17, 0, {"%Concordant", s.pctConcordant, "Somers' D", s.somersD});
    put_cells(report, 18, 0, {"%Discordant", s.pctDiscordant, "Gamma", s.gamma});
    put_cells(report, 19, 0, {"%Tied", s.pctTied, "Tau-a", s.tauA});
    put_cells(report, 20, 0, {"#Pairs", s.numPairs, "c", s.cStatistic});
}
