// GARCH(1,1) and the stochastic processes: objectives against their formulas, fits against
// closed forms and an independent minimisation, simulated paths against a replay of the
// draws, and the check orders of the worksheet functions.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "tests/addin/range_builder.h"
#include "timeseries/simplex/garch.h"
#include "timeseries/simplex/nelder_mead.h"
#include "timeseries/simplex/simplex_functions.h"
#include "timeseries/simplex/stochastic_processes.h"

using namespace velquor;

namespace {

using Vec = std::vector<double>;
// An empty one-cell matrix, passed wherever an argument is left out.
const CellMatrix L(1, 1);
CellMatrix one(const CellValue& v) { return CellMatrix(v); }

// A column with the name as header, then the values.
CellMatrix column(const char* name, const Vec& values) {
    CellMatrix m(values.size() + 1, 1);
    m(0, 0) = name;
    for (std::size_t i = 0; i < values.size(); ++i) m(i + 1, 0) = values[i];
    return m;
}

// The documented normal draw on the reference MT19937.
Vec replay_normals(std::size_t n, double sd, std::uint32_t seed) {
    // Each normal takes two consecutive 32-bit outputs. Adding 0.5 before dividing by 2^32 keeps
    // u1 above 0, so the log stays finite. Only the cosine half of the Box-Muller pair is used. sd
    // scales the radius before the cosine, and the truncated 2 pi literal is kept as written:
    // later tests compare paths with EXPECT_EQ, so every rounding step must match.
    std::mt19937 g(seed);
    Vec z(n);
    for (double& v : z) {
        const double u1 = (static_cast<double>(g()) + 0.5) / 4294967296.0;
        const double u2 = (static_cast<double>(g()) + 0.5) / 4294967296.0;
        v = (std::sqrt(-2.0 * std::log(u1)) * sd) * std::cos(6.28318530717958 * u2);
    }
    return z;
}

// 500 returns of GARCH(1,1) with omega 0.1, alpha 0.15, beta 0.75 from seed 2024.
Vec garch_series() {
    const Vec z = replay_normals(500, 1.0, 2024);
    Vec r(500);
    // The recursion starts at the unconditional variance omega / (1 - alpha - beta), which is 0.1
    // / 0.1 = 1.
    double h = 0.1 / (1 - 0.15 - 0.75);
    for (std::size_t t = 0; t < r.size(); ++t) {
        // h_t = omega + alpha r_(t-1)^2 + beta h_(t-1), then r_t = sqrt(h_t) z_t.
        if (t > 0) h = 0.1 + 0.15 * r[t - 1] * r[t - 1] + 0.75 * h;
        r[t] = std::sqrt(h) * z[t];
    }
    return r;
}

// In the vector {0, 0.3, 0.2, 0.5}, omega is 0.3, alpha 0.2 and beta 0.5. The first variance is
// the sample variance with divisor n - 1: mean 0.4375, squares 5.3125, so (5.3125 - 0.765625) / 3
// = 1.515625. Each term is log s + r^2 / s, with constants and the factor 1/2 dropped.
TEST(Garch, ObjectiveFollowsItsFormula) {
    const Vec r = {0.5, -1.0, 2.0, 0.25};
    const double mean = 1.75 / 4, var = (0.25 + 1 + 4 + 0.0625 - 4 * mean * mean) / 3;
    double s = var, expected = std::log(s) + 0.25 / s;
    for (std::size_t t = 1; t < r.size(); ++t) {
        s = 0.2 * r[t - 1] * r[t - 1] + 0.3 + 0.5 * s;
        expected += std::log(s) + r[t] * r[t] / s;
    }
    EXPECT_NEAR(garch_neg_log_likelihood(r, {0, 0.3, 0.2, 0.5}, {}), expected, 1e-13);
    // A negative alpha, even -1e-9, or a negative omega returns the penalty value exactly rather
    // than a likelihood.
    EXPECT_EQ(garch_neg_log_likelihood(r, {0, 0.3, -1e-9, 0.5}, {}), nelder_mead_penalty);
    EXPECT_EQ(garch_neg_log_likelihood(r, {0, -0.3, 0.2, 0.5}, {}), nelder_mead_penalty);
}

TEST(Garch, FitsASeededSeries) {
    // R: optim on the same objective (L-BFGS-B, then Nelder-Mead and BFGS at reltol 1e-16). The
    // start is near the optimum: the start simplex scales each start value by 1.05, so from the
    // default omega 0.00001 the search moves slowly in omega and stops at a poorer point.
    const CellMatrix t = garch(column("r", garch_series()), one(0.05), one(0.1), one(0.8));
    // The table has a title row, an empty row 1, the log-likelihood in row 2, then omega, alpha
    // and beta in rows 3 to 5.
    ASSERT_EQ(t.RowsInStructure(), 6u);
    EXPECT_EQ(t(0, 0).StringValue(), "Parameters of GARCH(1, 1) model from MLE");
    EXPECT_TRUE(t(1, 0).IsEmpty());
    EXPECT_EQ(t(2, 0).StringValue(), "GARCH Log-likelihood");
    // The log-likelihood must match the reference to 1e-6. The parameters only need to match to
    // 1e-4.
    EXPECT_NEAR(t(2, 1).NumericValue(), -372.429687497599, 1e-6);
    EXPECT_EQ(t(3, 0).StringValue(), "Omega");
    EXPECT_NEAR(t(3, 1).NumericValue(), 0.1087109756, 1e-4);
    EXPECT_NEAR(t(4, 1).NumericValue(), 0.1117837937, 1e-4);
    EXPECT_NEAR(t(5, 1).NumericValue(), 0.7521328128, 1e-4);
}

TEST(Garch, DegenerateStartsEndInAFitOrTheMessage) {
    const char* const no_fit = "Not converge in searching parameters in garch";
    // One return: the sample variance and so every admissible value is NaN.
    EXPECT_EQ(failure_of([] { garch(column("r", {0.01}), L, L, L); }), no_fit);
    // Start 0, 0, 0: sigma2_1 = 0 and the start value is NaN; the search moves off it.
    const std::string started_at_zero =
        failure_of([] { garch(column("r", garch_series()), one(0.0), one(0.0), one(0.0)); });
    // From an all-zero start either the message or a fit is accepted; the test does not pin down
    // which.
    EXPECT_TRUE(started_at_zero == no_fit || started_at_zero == "(no failure)") << started_at_zero;
    // The same start through fit_garch: whichever of the two outcomes occurs, the first value is
    // not NaN and the three parameters are non-negative.
    const Vec fit = fit_garch(garch_series(), 0.0, 0.0, 0.0);
    EXPECT_FALSE(std::isnan(fit[0]));
    for (int j = 1; j <= 3; ++j) EXPECT_GE(fit[j], 0.0);
}

// The checks run in order: data first (a bad omega is not reported while the data is wrong), then
// omega, alpha, beta, and only after those the sum. Text for omega is refused like a negative
// number. 0.5 + 0.5000001 goes over 1.
TEST(Garch, ChecksInOrder) {
    const CellMatrix r = column("r", {0.1, -0.2, 0.3});
    const struct {
        const char* text;
        CellMatrix returns, omega, alpha, beta;
    } cases[] = {
        {"there is no input data for returns", range_of({{"r"}}), one(-1.0), L, L},
        {"Input data for returns must be in one column", range_of({{"r", "s"}, {1.0, 2.0}}), L, L, L},
        {"Header for variable name of returns must be a string", range_of({{1.0}, {2.0}}), L, L, L},
        {"non number cell asked to be a number", range_of({{"r"}, {"a"}}), one(-1.0), L, L},
        {"Input omega must be a non-negative number", r, one(-1.0), one(-1.0), L},
        {"Input omega must be a non-negative number", r, one("a"), L, L},
        {"Input alpha must be a non-negative number", r, L, one(-0.1), one(-1.0)},
        {"Input beta must be a non-negative number", r, L, L, one(-0.1)},
        {"alpha + beta must be less than or equal to 1", r, L, one(0.5), one(0.5000001)},
    };
    for (const auto& c : cases) EXPECT_EQ(failure_of([&] { garch(c.returns, c.omega, c.alpha, c.beta); }), c.text);
    // A sum of exactly 1 passes the check.
    const std::string sum_one = failure_of([&] { garch(column("r", garch_series()), L, one(0.25), one(0.75)); });
    EXPECT_NE(sum_one, "alpha + beta must be less than or equal to 1");
}

// The normal fit works on increments: mu is their mean and the variance divides by their count
// (3), not by count - 1. The -2 log-likelihood is then n (log(2 pi v) + 1).
TEST(StochasticProcess, FitsAgainstClosedForms) {
    // Increments 2, -1, 4: mu 5/3, variance (1/9 + 64/9 + 49/9) / 3.
    const Vec x = {1, 3, 2, 6};
    double mu, sigma, m2ll, shift;
    fit_normal_process(x, mu, sigma, m2ll);
    const double v = 114.0 / 27;
    EXPECT_DOUBLE_EQ(mu, 5.0 / 3);
    EXPECT_DOUBLE_EQ(sigma, std::sqrt(v));
    EXPECT_DOUBLE_EQ(m2ll, 3 * (std::log(6.28318530717958 * v) + 1));

    // Log values 0, 0.5, 0.2, 1: increments 0.5, -0.3, 0.8.
    const Vec y = {1, std::exp(0.5), std::exp(0.2), std::exp(1.0)};
    // The lognormal fit uses log increments, with mu = mean + variance / 2.
    fit_lognormal_process(y, mu, sigma, m2ll);
    const double my = 1.0 / 3,
                 vy = ((0.5 - my) * (0.5 - my) + (-0.3 - my) * (-0.3 - my) + (0.8 - my) * (0.8 - my)) / 3;
    EXPECT_NEAR(sigma, std::sqrt(vy), 1e-14);
    EXPECT_NEAR(mu, my + vy / 2, 1e-14);
    // The extra 2 (0.5 + 0.2 + 1.0) is twice the sum of the logs of every value after the first.
    EXPECT_NEAR(m2ll, 3 * (std::log(6.28318530717958 * vy) + 1) + 2 * (0.5 + 0.2 + 1.0), 1e-12);

    // The shifted fit is a minimum over the shift.
    const Vec path = {100, 102, 101, 105, 107, 104, 108, 111, 109, 115};
    // Only a local check: m2ll equals the objective at the fitted shift and is no larger than at
    // 1% either side of it.
    fit_shifted_lognormal_process(path, mu, sigma, shift, m2ll);
    EXPECT_EQ(m2ll, shifted_lognormal_objective(path, {0, shift}, {}));
    for (double side : {0.99, 1.01}) EXPECT_LE(m2ll, shifted_lognormal_objective(path, {0, shift * side}, {}));
}

// A single value gives zeros in rows 2 to 4 for N and LN. For LN this holds even though the value,
// -4, is not positive.
TEST(StochasticProcess, OneValueAndConstantPaths) {
    for (const char* code : {"N", "LN"}) {
        const CellMatrix t = stochastic_process(column("x", {-4.0}), one(code));
        ASSERT_EQ(t.RowsInStructure(), 5u);
        for (std::size_t i = 2; i < 5; ++i) EXPECT_EQ(t(i, 1).NumericValue(), 0.0);
    }
    // With one value the shift is minus that value, -4, and the shifted table gains a sixth row
    // for it.
    const CellMatrix sln = stochastic_process(column("x", {4.0}), one("shiftedlognormal"));
    ASSERT_EQ(sln.RowsInStructure(), 6u);
    EXPECT_EQ(sln(0, 0).StringValue(), "Parameters of a Shifted Lognormal Process");
    EXPECT_EQ(sln(2, 0).StringValue(), "-2Log-likelihood");
    EXPECT_EQ(sln(5, 0).StringValue(), "Shift");
    EXPECT_EQ(sln(5, 1).NumericValue(), -4.0);
    for (std::size_t i = 2; i < 5; ++i) EXPECT_EQ(sln(i, 1).NumericValue(), 0.0);

    // A constant path is refused by the shifted fit with the positivity message.
    EXPECT_EQ(failure_of([] { stochastic_process(column("x", {3.0, 3.0, 3.0}), one("SLN")); }),
              "The input values for lognormal process must be positive");
    const CellMatrix flat = stochastic_process(column("x", {3.0, 3.0}), one("Normal"));
    EXPECT_EQ(flat(0, 0).StringValue(), "Parameters of a Normal Process");
    EXPECT_EQ(flat(4, 1).NumericValue(), 0.0);
    // Two equal values give one increment of zero variance. The fourth row is 0, and the -2
    // log-likelihood is minus infinity from log 0.
    EXPECT_EQ(flat(2, 1).NumericValue(), -INFINITY);
}

// The header message here has no "of returns", unlike garch. Process codes match in any case
// ("ln", "Normal") but are not trimmed (" N", "LN "), and "LOG" is no prefix match. A number, a
// two-cell range or a left-out code is refused.
TEST(StochasticProcess, ChecksInOrder) {
    const char* const bad_process = "Valid process is NORMAL, LOGNORMAL, or SHIFTEDLOGNORMAL";
    const CellMatrix x = column("x", {1.0, 2.0});
    EXPECT_EQ(failure_of([] { stochastic_process(range_of({{"x"}}), L); }), "there is no input data for returns");
    EXPECT_EQ(failure_of([] { stochastic_process(range_of({{"x", "y"}, {1.0, 2.0}}), L); }),
              "Input data for returns must be in one column");
    EXPECT_EQ(failure_of([] { stochastic_process(range_of({{1.0}, {2.0}}), L); }),
              "Header for variable name must be a string");
    for (const CellMatrix& p : {L, one(1.0), one(" N"), one("LN "), one("LOG"), range_of({{"N", "N"}})})
        EXPECT_EQ(failure_of([&] { stochastic_process(x, p); }), bad_process);
    EXPECT_EQ(failure_of([] { stochastic_process(column("x", {1.0, -2.0}), one("ln")); }),
              "The input values for lognormal process must be positive");
}

TEST(StochasticProcessSimulate, PathsReplayTheDraws) {
    // numPoints 5 needs four draws, scaled by sigma 0.3, from seed 11.
    const Vec e = replay_normals(4, 0.3, 11);
    // drift = mu - sigma^2 / 2 = 0.05 - 0.045. It is written in the same order as the code
    // multiplies, since paths are compared exactly.
    const double drift = 0.05 - 0.3 * 0.5 * 0.3;
    struct {
        const char* typed;
        const char* code;
        Vec path;
    } cases[] = {
        {"n", "N", {10, 0.05 + 10 + e[0]}},
        {"LogNormal", "LN", {10, std::exp(drift + e[0]) * 10}},
        {"SLN", "SLN", {10, std::exp(drift + e[0]) * (2 + 10) - 2}},
    };
    for (const auto& c : cases) {
        // Arguments: process, numPoints 5, initial value 10, mu 0.05, sigma 0.3, shift 2, seed 11.
        const CellMatrix t = stochastic_process_simulate(one(c.typed), one(5.0), one(10.0), one(0.05), one(0.3),
                                                         one(2.0), one(11.0));
        ASSERT_EQ(t.RowsInStructure(), 6u);
        EXPECT_EQ(t(0, 0).StringValue(), "#");
        EXPECT_EQ(t(0, 1).StringValue(), c.code);
        Vec x(5);
        x[0] = 10;
        // N adds mu and the draw. LN multiplies by exp(drift + draw). SLN applies the LN step to x
        // + shift, then takes the shift off.
        for (std::size_t k = 0; k < 4; ++k) {
            if (std::string(c.code) == "N") x[k + 1] = 0.05 + x[k] + e[k];
            else if (std::string(c.code) == "LN") x[k + 1] = std::exp(drift + e[k]) * x[k];
            else x[k + 1] = std::exp(drift + e[k]) * (2 + x[k]) - 2;
        }
        for (std::size_t k = 0; k < 5; ++k) {
            EXPECT_EQ(t(k + 1, 0).NumericValue(), k + 1.0);
            EXPECT_EQ(t(k + 1, 1).NumericValue(), x[k]);
        }
        EXPECT_EQ(t(2, 1).NumericValue(), c.path[1]);
    }
    // One point: the initial value only, nothing drawn.
    const CellMatrix single = stochastic_process_simulate(one("N"), one(1.9), one(-3.0), L, L, L, L);
    ASSERT_EQ(single.RowsInStructure(), 2u);
    EXPECT_EQ(single(1, 1).NumericValue(), -3.0);
}

TEST(StochasticProcessSimulate, ChecksInOrder) {
    // The checks run in field order: process, numPoints, initialValue (no default when left out),
    // mu, sigma, shift. Next comes the SLN start: 1 + (-1) = 0 is not positive. Then the seed:
    // -0.5 shift passes the start check, and seed -1 is refused. Zero points gets a differently
    // worded text from a missing or text count. A count of 2147483647 gets the table-too-large
    // message, not the sheet-size one.
    const struct {
        const char* text;
        CellMatrix process, numPoints, initialValue, mu, sigma, shift, seed;
    } cases[] = {
        {"Valid process is N (NORMAL), LN (LOGNORMAL), or SLN (SHIFTEDLOGNORMAL)", L, L, L, L, L, L, L},
        {"Valid process is N (NORMAL), LN (LOGNORMAL), or SLN (SHIFTEDLOGNORMAL)", one("S LN"), L, L, L, L, L, L},
        {"Input numPoints must be a positive integer", one("N"), L, L, L, L, L, L},
        {"Input numPoints must be a positive integer", one("N"), one("a"), L, L, L, L, L},
        {"Input numPoints must be a positive integerr", one("N"), one(0.0), L, L, L, L, L},
        {"Input initialValue must be a number", one("N"), one(3.0), L, one("a"), L, L, L},
        {"Input mu must be a number", one("N"), one(3.0), one(1.0), one("a"), one(-1.0), L, L},
        {"Input sigma must be a non-negative number", one("N"), one(3.0), one(1.0), L, one(-1.0), one("a"), L},
        {"Input shift must be a number", one("N"), one(3.0), one(1.0), L, L, one("a"), one(-1.0)},
        {"The initial value after shifting must be positive for SLN", one("SLN"), one(3.0), one(1.0), L, L, one(-1.0),
         one(-1.0)},
        {"Input seed must be a non-negative integer", one("SLN"), one(3.0), one(1.0), L, L, one(-0.5), one(-1.0)},
        {"The result table is too large", one("N"), one(2147483647.0), one(1.0), L, L, L, L},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] {
                      stochastic_process_simulate(c.process, c.numPoints, c.initialValue, c.mu, c.sigma, c.shift,
                                                  c.seed);
                  }),
                  c.text);
    // LN does not check the sign of the start.
    const CellMatrix negative = stochastic_process_simulate(one("LN"), one(3.0), one(-1.0), L, L, L, one(5.0));
    // A start of -1 times positive exp factors stays negative on every step.
    EXPECT_LT(negative(3, 1).NumericValue(), 0.0);
}

// numPoints + 1 rows: a path longer than the sheet is refused before it is drawn, after the
// arguments are checked; one point less fits.
TEST(StochasticProcessSimulate, RefusesAPathLongerThanTheSheet) {
    // 1048576 points need 1048577 rows, one more than the sheet.
    EXPECT_EQ(failure_of([] { stochastic_process_simulate(one("LN"), one(1048576.0), one(1.0), L, L, L, one(5.0)); }),
              "The result has 1048577 rows and 2 columns, more than Excel's sheet holds (1048576 rows, 16384 columns)");
    // A count over the sheet with a bad seed reports the seed, so the size check comes after the
    // arguments.
    EXPECT_EQ(failure_of([] { stochastic_process_simulate(one("N"), one(2000000.0), one(1.0), L, L, L, one(-1.0)); }),
              "Input seed must be a non-negative integer");
    // 1048575 points fill the sheet exactly, with the last index in the final row.
    const CellMatrix t = stochastic_process_simulate(one("N"), one(1048575.0), one(1.0), L, L, L, one(5.0));
    ASSERT_EQ(t.RowsInStructure(), 1048576u);
    EXPECT_EQ(t(1048575, 0).NumericValue(), 1048575.0);
}

}  // namespace
