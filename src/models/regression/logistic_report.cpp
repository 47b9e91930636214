#include "models/regression/logistic_report.h"

#include <cmath>

namespace velquor {

void write_logistic_fit_sections(const logistic_fit_report& r, std::size_t T, CellMatrix& out) {
    const std::size_t k = r.model.x_names.size();
    const double p = static_cast<double>(k + 1), n = r.num_records;
    const double aic0 = 2.0 - 2.0 * r.loglik_null, aic = 2.0 * p - 2.0 * r.loglik;
    const double sc0 = std::log(n) - 2.0 * r.loglik_null, sc = p * std::log(n) - 2.0 * r.loglik;
    const double r_square = 1.0 - std::exp(2.0 * (r.loglik_null - r.loglik) / n);
    const double max_r_square = r_square / (1.0 - std::exp(2.0 * r.loglik_null / n));

    out(T, 0) = "Model Performance";
    out(T + 6, 0) = "Probability Modeled is for " + r.y_name;
    out(T + 6, 1) = r.model.target_values.at(1);
    out(T + 7, 0) = "Number of Parameters";
    out(T + 7, 1) = p;
    out(T + 9, 1) = "Intercept Only";
    out(T + 9, 2) = "Full Model";
    out(T + 10, 0) = "AIC";
    out(T + 10, 1) = aic0;
    out(T + 10, 2) = aic;
    out(T + 11, 0) = "SC";
    out(T + 11, 1) = sc0;
    out(T + 11, 2) = sc;
    out(T + 12, 0) = "-2LogL";
    out(T + 12, 1) = -2.0 * r.loglik_null;
    out(T + 12, 2) = -2.0 * r.loglik;
    out(T + 13, 0) = "R-Square";
    out(T + 13, 2) = r_square;
    out(T + 14, 0) = "Max-rescaled R-Square";
    out(T + 14, 2) = max_r_square;
    const binPerformanceStats& s = r.pairs;
    const char* const left[] = {"%Concordant", "%Discordant", "%Tied", "#Pairs"};
    const double left_values[] = {s.pctConcordant, s.pctDiscordant, s.pctTied, s.numPairs};
    const char* const right[] = {"Somers' D", "Gamma", "Tau-a", "c"};
    const double right_values[] = {s.somersD, s.gamma, s.tauA, s.cStatistic};
    for (std::size_t i = 0; i < 4; ++i) {
        out(T + 16 + i, 0) = left[i];
        out(T + 16 + i, 1) = left_values[i];
        out(T + 16 + i, 2) = right[i];
        out(T + 16 + i, 3) = right_values[i];
    }
    out(T + 21, 0) = "Model Parameter Estimates";
    const char* const titles[] = {"#", "Variable", "Estimate", "Standard Error", "Wald Chi-Square", "P Value"};
    for (std::size_t c = 0; c < 6; ++c) out(T + 23, c) = titles[c];
    auto write_row = [&](std::size_t row, int number, const std::string& label, std::size_t i) {
        out(row, 0) = number;
        out(row, 1) = label;
        out(row, 2) = r.model.estimates.at(i);
        out(row, 3) = r.std_errors.at(i);
        out(row, 4) = r.chi_squares.at(i);
        out(row, 5) = r.p_values.at(i);
    };
    write_row(T + 24, 0, "Intercept", k);
    for (std::size_t j = 0; j < k; ++j) write_row(T + 25 + j, static_cast<int>(j + 1), r.model.x_names[j], j);
}

}  // namespace velquor
