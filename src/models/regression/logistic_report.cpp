/*
 * Lays out the logistic regression reports in a CellMatrix. do_logistic_reg fits the model, caches
 * it, scores it on its own records to fill the pair statistics, and writes the response profile
 * and the shared sections at row offset T = 2. do_logistic_reg_forward_select does the same around
 * a table of the selected steps, with T moved down to m + 6. The training evaluation must run
 * before write_logistic_fit_sections, which reads r.pairs. When the fit or the selection yields
 * nothing, the result shrinks to one cell of text and nothing is cached.
 */
#include "models/regression/logistic_report.h"

#include <cmath>

#include "addin/report_table.h"
#include "models/regression/linear_dependency.h"
#include "models/regression/logistic_training_eval.h"
#include "models/regression/regression_models.h"

namespace velquor {

namespace {

// Rows T + 2 to T + 5: counts and fractions, the weights only when the user gave them.
void write_response_profile(const logistic_fit_report& r, bool weighted, std::size_t T, CellMatrix& out) {
    // Counts become doubles so the fractions divide as reals: 100 records with 30 events give
    // Percent 0.3 on the event row and 0.7 on the other.
    const double n = r.num_records, n1 = r.num_events, w_all = r.weight_non_events + r.weight_events;
    out(T + 2, 0) = r.y_name;
    out(T + 2, 1) = "Freq";
    out(T + 2, 2) = "Percent";
    out(T + 3, 0) = "ALL";
    out(T + 3, 1) = n;
    out(T + 3, 2) = 1.0;
    out(T + 4, 0) = r.model.target_values[1];
    out(T + 4, 1) = r.num_events;
    out(T + 4, 2) = n1 / n;
    out(T + 5, 0) = r.model.target_values[0];
    out(T + 5, 1) = static_cast<long long>(n - n1);
    out(T + 5, 2) = (n - n1) / n;
    // Without user weights every weight is 1, so the weight columns would only repeat the counts.
    if (!weighted) return;
    out(T + 2, 3) = "Weight";
    out(T + 2, 4) = "Weight Percent";
    out(T + 3, 3) = w_all;
    out(T + 3, 4) = 1.0;
    out(T + 4, 3) = r.weight_events;
    out(T + 4, 4) = r.weight_events / w_all;
    out(T + 5, 3) = r.weight_non_events;
    out(T + 5, 4) = r.weight_non_events / w_all;
}

}  // namespace

void write_logistic_fit_sections(const logistic_fit_report& r, std::size_t T, CellMatrix& out) {
    const std::size_t k = r.model.x_names.size();
    // p counts the intercept with the k slopes; the intercept-only model has one parameter, which
    // gives the 2.0 in aic0 and the single log(n) in sc0.
    const double p = static_cast<double>(k + 1), n = r.num_records;
    const double aic0 = 2.0 - 2.0 * r.loglik_null, aic = 2.0 * p - 2.0 * r.loglik;
    const double sc0 = std::log(n) - 2.0 * r.loglik_null, sc = p * std::log(n) - 2.0 * r.loglik;
    // The R-square is 1 - exp(2(L0 - L)/n), and its rescaled form divides it by its largest
    // reachable value 1 - exp(2 L0 / n). For example, L0 = -60, L = -50 and n = 100 give 1 -
    // exp(-0.2) = 0.181, and 0.181 / (1 - exp(-1.2)) = 0.259.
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
    // at() throws when a per-parameter vector is shorter than the index asked for, instead of
    // reading past it.
    auto write_row = [&](std::size_t row, int number, const std::string& label, std::size_t i) {
        out(row, 0) = number;
        out(row, 1) = label;
        out(row, 2) = r.model.estimates.at(i);
        out(row, 3) = r.std_errors.at(i);
        out(row, 4) = r.chi_squares.at(i);
        out(row, 5) = r.p_values.at(i);
    };
    // The intercept is stored last, at index k, in every per-parameter vector, yet is written
    // first as number 0; variable j then takes row T + 25 + j.
    write_row(T + 24, 0, "Intercept", k);
    for (std::size_t j = 0; j < k; ++j) write_row(T + 25 + j, static_cast<int>(j + 1), r.model.x_names[j], j);
}

void do_logistic_reg(const std::vector<std::string>& x_names, const row_matrix& X, const std::string& y_name,
                     const std::vector<double>& y, const std::string& /*w_name*/, const std::vector<double>& w,
                     bool weighted, CellMatrix& result) {
    const char* const k_name = "logistic_reg";
    // An empty optional leaves one cell of not-full-rank text and returns before anything is
    // cached.
    std::optional<logistic_fit_report> fit = fit_logistic_reg_model(x_names, X, y_name, y, w);
    if (!fit) {
        reset_output_table(result, 1, 1);
        result(0, 0) = not_full_rank_message(k_name);
        return;
    }
    logistic_fit_report& r = *fit;

    // p is k + 1 estimates. With T = 2 the last estimate row is T + 24 + k, one blank row follows,
    // and the end marker lands on row k + 28, the last of the p + 28 rows.
    const std::size_t p = r.model.estimates.size(), T = 2;
    reset_output_table(result, static_cast<uint32_t>(p + 28), 6);
    const std::string handle = cache_new_model<logisticRegModel>(r.model);
    // Fills r.pairs, which write_logistic_fit_sections reads; r is taken as a non-const reference
    // into the optional for this.
    eval_logistic_on_training_data(r.model, X, y, w, r.pairs);
    result(0, 0) = handle;
    write_response_profile(r, weighted, T, result);
    write_logistic_fit_sections(r, T, result);
    result(T + 26 + x_names.size(), 0) = end_of_output_marker + k_name;
}

void do_logistic_reg_forward_select(const std::vector<std::string>& x_names, const row_matrix& X,
                                    const std::string& y_name, const std::vector<double>& y,
                                    const std::string& /*w_name*/, const std::vector<double>& w, bool has_weight,
                                    double pvalue, int steps, bool has_starts_with,
                                    const std::vector<std::string>& starts_with, CellMatrix& result) {
    const std::string k_name = "logistic_reg_forward_select";
    std::optional<logistic_selection_report> selection =
        select_logistic_reg_model(x_names, X, y_name, y, w, pvalue, steps, has_starts_with, starts_with);
    if (!selection) {
        reset_output_table(result, 1, 1);
        result(0, 0) = forced_dependent_message(k_name);
        return;
    }
    logistic_selection_report& r = *selection;
    const std::vector<int>& selected = r.selected;
    const std::vector<double>& scores = r.scores;
    const std::vector<double>& score_p = r.score_p;

    // The step table takes rows 5 to 4 + m and one blank row, so the shared sections start at T =
    // m + 6. The end marker at T + 26 + m is row 2m + 32, the last of the 2m + 33 rows.
    const std::size_t m = selected.size(), T = m + 6;
    reset_output_table(result, static_cast<uint32_t>(2 * m + 33), 6);
    const std::string handle = cache_new_model<logisticRegModel>(r.model);
    // The model covers only the selected variables, so it is scored on those columns of X alone.
    eval_logistic_on_training_data(r.model, columns_of(X, selected), y, w, r.pairs);

    result(0, 0) = handle;
    result(2, 0) = "Summary of Logistic Regression Forward Selection";
    result(4, 0) = "Step";
    result(4, 1) = "Variable Selected";
    result(4, 2) = "Score Chi-Square";
    result(4, 3) = "P Value";
    for (std::size_t i = 0; i < m; ++i) {
        result(5 + i, 0) = static_cast<int>(i + 1);
        result(5 + i, 1) = r.model.x_names[i];
        result(5 + i, 2) = scores[i];
        result(5 + i, 3) = score_p[i];
    }
    // This builder writes its own response profile: counts without percentages, plus one Total
    // Weight column only when weights were given. The non-event count is the number of y values
    // less the events.
    result(T + 2, 0) = y_name;
    result(T + 2, 1) = "Total Frequency";
    result(T + 3, 0) = "ALL";
    result(T + 3, 1) = r.num_records;
    result(T + 4, 0) = r.model.target_values[1];
    result(T + 4, 1) = r.num_events;
    result(T + 5, 0) = r.model.target_values[0];
    result(T + 5, 1) = static_cast<long long>(y.size()) - r.num_events;
    if (has_weight) {
        result(T + 2, 2) = "Total Weight";
        result(T + 3, 2) = r.weight_non_events + r.weight_events;
        result(T + 4, 2) = r.weight_events;
        result(T + 5, 2) = r.weight_non_events;
    }
    write_logistic_fit_sections(r, T, result);
    result(T + 26 + m, 0) = end_of_output_marker + k_name;
}

}  // namespace velquor
