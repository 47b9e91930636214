// The classic tables of the normal, t, chi-square and F distributions. Every entry is one call of
// a checked distribution function; a failure ends the table with its text.
#include <iterator>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "numeric/distributions.h"
#include "numeric/probability_functions.h"

namespace velquor {

CellMatrix prob_normal_table() {
    constexpr int steps = 350;
    CellMatrix table(steps + 3, 2);
    table(0, 0) = "Cumulative Normal Distribution. Table Entry Is N(z) = Prob(Z < z). Example: Prob(Z < 2.18) = 0.985371.";
    table(1, 0) = "z";
    table(1, 1) = "N(z)";
    for (int i = 0; i <= steps; ++i) {
        // i times the step, not a running sum, so the grid carries no accumulated rounding.
        const double z = i * 0.01;
        table(i + 2, 0) = z;
        table(i + 2, 1) = normal_cdf(z);
    }
    return table;
}

namespace {

// Title, a "d.f." row of probabilities, then one row per degree of freedom 1 .. max_df with the
// percentile of each probability; extra_rows empty rows are left below for the caller.
template <std::size_t N, typename Percentile>
CellMatrix percentile_grid(const char* title, const double (&probabilities)[N], int max_df, int extra_rows,
                           Percentile percentile) {
    CellMatrix table(static_cast<std::size_t>(max_df + 2 + extra_rows), N + 1);
    table(0, 0) = title;
    table(1, 0) = "d.f.";
    for (std::size_t j = 0; j < N; ++j) table(1, j + 1) = probabilities[j];
    for (int n = 1; n <= max_df; ++n) {
        table(n + 1, 0) = n;
        for (std::size_t j = 0; j < N; ++j) table(n + 1, j + 1) = percentile(probabilities[j], n);
    }
    return table;
}

}  // namespace

CellMatrix prob_t_table() {
    static const double probabilities[] = {0.75, 0.9, 0.95, 0.975, 0.99, 0.995};
    constexpr int max_df = 100;
    CellMatrix table = percentile_grid(
        "Percentiles of the Student's t Distribution. Table Entry Is t Such That Prob(t_n < t) = P. Example: Prob(t_10 < 1.372184) = 0.9.",
        probabilities, max_df, 1, [](double p, int n) { return t_quantile(p, n); });
    table(max_df + 2, 0) = "Infinity";
    for (std::size_t j = 0; j < std::size(probabilities); ++j)
        table(max_df + 2, j + 1) = normal_quantile(probabilities[j]);
    return table;
}

CellMatrix prob_chi_table(const CellMatrix& nc) {
    static const double probabilities[] = {0.005, 0.01, 0.025, 0.05, 0.1,  0.25, 0.5,
                                           0.75,  0.9,  0.95,  0.975, 0.99, 0.995};
    const double lambda = noncentrality_argument(nc);
    return percentile_grid(
        "Percentiles of the Chi-Squared Distribution. Table Entry Is c Such That Prob(X^2 < c) = P. Example: Prob(X^2(10) < 9.341818) = 0.5.",
        probabilities, 50, 0, [lambda](double p, int n) { return chi2_nc_quantile(p, n, lambda); });
}

CellMatrix prob_f_table(const CellMatrix& p) {
    constexpr int max_df = 100;
    constexpr double infinite_df = 1e9;
    double probability = 0.95;
    arg_to_double(p, probability, "Input p must be a number between 0 and 1");
    CellMatrix table(max_df + 3, max_df + 2);
    table(0, 0) = "Percentiles of the F-Distribution. Table Entry Is f Such That Prob(F(df1, df2) < f) = P. Example: Prob(F(5, 6) < 4.387374) = 0.95.";
    // The corner label holds a backslash and the letter n, not a line break.
    table(1, 0) = "n2\\n1";
    for (int c = 1; c <= max_df; ++c) table(1, c) = c;
    table(1, max_df + 1) = "Infinity";
    for (int row = 1; row <= max_df + 1; ++row) {
        const bool infinite_row = row > max_df;
        const double df2 = infinite_row ? infinite_df : row;
        if (infinite_row)
            table(row + 1, 0) = "Infinity";
        else
            table(row + 1, 0) = row;
        for (int c = 1; c <= max_df; ++c) table(row + 1, c) = f_quantile(probability, c, df2);
        table(row + 1, max_df + 1) = f_quantile(probability, infinite_df, df2);
    }
    return table;
}

VELQUOR_FUNCTION(prob_normal_table,
                 " Generates a table of the cumulative probabilities for the standard normal distribution: N(z) = Prob(Z < z) ")
VELQUOR_FUNCTION(prob_t_table,
                 " Generates a table of the percentiles given a set of degrees of freedom and a set of probabilites for the Student's t distribution: Prob(t_n < t) = P ")
VELQUOR_FUNCTION(prob_chi_table,
                 " Generates a table of the percentiles given a set of degrees of freedom and a set of probabilites for the Chi-Squared distribution: Prob(X^2 < c) = P ",
                 range("nc", " Optional: noncentrality parameter. Default: 0 "))
VELQUOR_FUNCTION(prob_f_table,
                 " Generates a table of the percentiles given a set of degrees of freedom and a probability for the F-distribution: Prob(F(df1, df2) < f) = p ",
                 range("p", " Optional: a probability. Default: 0.95 "))

}  // namespace velquor
