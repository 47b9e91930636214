// arima and sarima: estimates against independent fits, the report's layout and the argument
// checks in their order.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/addin/range_builder.h"
#include "timeseries/arima/arima_functions.h"
#include "timeseries/arima/arima_objectives.h"
#include "timeseries/arima/arima_polynomials.h"
#include "timeseries/arima/simulate_arma.h"

using namespace velquor;

namespace {

// A one-by-one matrix passed wherever an argument is left out; the cases below show how an omitted
// input is read: an empty hasMean counts as TRUE (it fails once d > 0), and an empty sarima period
// means 1.
const CellMatrix L(1, 1);

// From R's arima(x, order, method = "CSS", optim.control = list(reltol = 1e-14)) on the same
// series, run once.
constexpr double REF_ARMA_MEAN = 5.329387929778, REF_ARMA_AR = 0.622059981403, REF_ARMA_MA = 0.362041231089;
// The airline model's MA and seasonal MA from the same R fit; every reference is compared at 1e-3,
// so small differences between optimisers still pass.
constexpr double REF_AIRLINE_MA = -0.393540695437, REF_AIRLINE_SMA = -0.567112052917;
// Wraps a single value as a one-cell argument.
CellMatrix one(const CellValue& v) { return CellMatrix(v); }

// A data column as a caller passes it: a header cell, then the values, so {1, 3} gives three rows.
// The header is echoed in the report, as "sales" and "sales Predicted" are below.
CellMatrix column(const std::vector<double>& values, const std::string& name = " y ") {
    CellMatrix x(values.size() + 1, 1);
    x(0, 0) = name;
    for (std::size_t i = 0; i < values.size(); ++i) x(i + 1, 0) = values[i];
    return x;
}

// Read one cell of a result table by zero-based row and column.
double num(const CellMatrix& t, std::size_t r, std::size_t c) { return t(r, c).NumericValue(); }
std::string text(const CellMatrix& t, std::size_t r, std::size_t c) { return t(r, c).StringValue(); }

// The orders go in as plain integers and are wrapped as one-cell numbers; every later argument
// defaults to an omitted cell.
CellMatrix fit_arima(const CellMatrix& x, CellMatrix hasMean, int p, int d, int q, CellMatrix numForecast = L,
                     CellMatrix bounds = L, CellMatrix generations = L, CellMatrix seed = L, CellMatrix details = L) {
    return arima(x, hasMean, one(double(p)), one(double(d)), one(double(q)), numForecast, bounds, generations, seed,
                 details);
}

// Seeded series: AR(1) around 3, ARMA(1, 1) around 5, and SARIMA(0,1,1)x(0,1,1)_12 from rest.
std::vector<double> ar1_series() { return simulate_arma(200, {0.7}, {}, 3.0, 1.0, 5); }
// 300 values, a length the layout tests below count row by row.
std::vector<double> arma11_series() { return simulate_arma(300, {0.6}, {0.3}, 5.0, 1.0, 11); }
std::vector<double> airline_series() {
    // The regular and seasonal differences of order 1 at period 12 enter as AR factors, and the
    // two MA factors as one product; the R fit recovers about -0.39 and -0.57 from the generating
    // -0.4 and -0.6.
    return simulate_arma(240, expand_sarima_ar({}, 1, 12, {}, 1), expand_seasonal_ma({-0.4}, 12, {-0.6}), 0.0, 1.0, 7);
}

TEST(ArimaEstimation, Ar1IsTheLagRegression) {
    // CSS of an AR(1) with mean is the least-squares line of x_t on x_(t-1).
    const std::vector<double> x = ar1_series();
    // The regression has one pair (x_(t-1), x_t) for each value after the first: 200 values give m
    // = 199.
    const std::size_t m = x.size() - 1;
    double mx = 0, my = 0;
    for (std::size_t t = 1; t < x.size(); ++t) {
        mx += x[t - 1];
        my += x[t];
    }
    mx /= m;
    my /= m;
    double sxx = 0, sxy = 0;
    for (std::size_t t = 1; t < x.size(); ++t) {
        sxx += (x[t - 1] - mx) * (x[t - 1] - mx);
        sxy += (x[t - 1] - mx) * (x[t] - my);
    }
    const double slope = sxy / sxx, intercept = my - slope * mx;
    double sse = 0;
    for (std::size_t t = 1; t < x.size(); ++t) {
        const double e = x[t] - intercept - slope * x[t - 1];
        sse += e * e;
    }
    // Standard error of the slope with m - 2 degrees of freedom, one each for the intercept and
    // the slope.
    const double slope_se = std::sqrt(sse / (m - 2) / sxx);

    // Result rows used here: 6 SSE, 7 Sigma, 8 DF, 13 the mean, 14 AR1; the columns after the
    // label are estimate, standard error and t ratio.
    const CellMatrix t = fit_arima(column(x), L, 1, 0, 0);
    EXPECT_EQ(text(t, 0, 0), "ARIMA(1, 0, 0) Model");
    EXPECT_EQ(num(t, 8, 1), m - 2.0);  // DF
    EXPECT_NEAR(num(t, 6, 1), sse, 1e-9 * sse);
    EXPECT_NEAR(num(t, 7, 1), std::sqrt(sse / (m - 2)), 1e-9);
    EXPECT_EQ(text(t, 14, 1), "AR1");
    EXPECT_NEAR(num(t, 14, 2), slope, 1e-6);
    EXPECT_NEAR(num(t, 14, 3), slope_se, 1e-6);
    // The report gives the process mean, not the intercept: mu = c / (1 - phi).
    EXPECT_NEAR(num(t, 13, 2), intercept / (1 - slope), 1e-6);
    // A looser tolerance, as the ratio compounds the errors of both terms.
    EXPECT_NEAR(num(t, 14, 4), slope / slope_se, 1e-4);
}

TEST(ArimaEstimation, AgreesWithAnIndependentCssFit) {
    const CellMatrix a = fit_arima(column(arma11_series()), L, 1, 0, 1);
    EXPECT_NEAR(num(a, 13, 2), REF_ARMA_MEAN, 1e-3);
    EXPECT_NEAR(num(a, 14, 2), REF_ARMA_AR, 1e-3);
    EXPECT_NEAR(num(a, 15, 2), REF_ARMA_MA, 1e-3);

    // The arguments are x, hasMean, p, d, q, period, P, D, Q, then options; hasMean is FALSE
    // because differencing is asked for. The sarima header is two rows longer, which moves MA1 to
    // row 16.
    const CellMatrix s = sarima(column(airline_series()), one(false), L, one(1.0), one(1.0), one(12.0), L, one(1.0),
                                one(1.0), L, L, L, L, L);
    EXPECT_EQ(text(s, 0, 0), "SARIMA(0, 1, 1)x(0, 1, 1)_12 Model");
    EXPECT_EQ(text(s, 17, 1), "Seasonal MA1");
    EXPECT_NEAR(num(s, 16, 2), REF_AIRLINE_MA, 1e-3);
    EXPECT_NEAR(num(s, 17, 2), REF_AIRLINE_SMA, 1e-3);
}

// Exact equality: the SSE shown must be the objective evaluated at the shown estimates, not a
// value kept from inside the search.
TEST(ArimaEstimation, ReportedSseIsTheObjectiveAtTheEstimates) {
    const std::vector<double> x = arma11_series();
    const CellMatrix a = fit_arima(column(x), L, 1, 0, 1, one(3.0));
    // Parameters go in as mean, AR, MA, the same order as the report's rows 13 to 15.
    GenericFunction3 f(1, 1, x);
    EXPECT_EQ(f({num(a, 13, 2), num(a, 14, 2), num(a, 15, 2)}), num(a, 6, 1));

    const std::vector<double> y = airline_series();
    const CellMatrix s = sarima(column(y), one(false), L, one(1.0), one(1.0), one(12.0), L, one(1.0), one(1.0), L, L,
                                one(30.0), L, L);
    // The objective runs on the doubly differenced series, and its first parameter, the mean, is
    // held at 0.0 because hasMean is FALSE.
    GenericFunctionForSARIMA g(0, 1, 12, 0, 1, seasonal_difference_series(y, 1, 12, 1));
    EXPECT_EQ(g({0.0, num(s, 16, 2), num(s, 17, 2)}), num(s, 8, 1));
    // A mean that is held fixed has no estimate, so its row shows NA in columns 2 to 5.
    for (std::size_t c = 2; c < 6; ++c) EXPECT_EQ(text(s, 15, c), "NA");
}

TEST(ArimaEstimation, SeededReportRepeatsAndLaysOut) {
    const std::vector<double> x = arma11_series();
    const CellMatrix first = fit_arima(column(x, "sales"), L, 1, 0, 1, one(2.0), L, one(20.0), one(9.0));
    const CellMatrix second = fit_arima(column(x, "sales"), L, 1, 0, 1, one(2.0), L, one(20.0), one(9.0));
    // 19 fixed rows, 3 parameter rows (mean, AR1, MA1), 300 series rows and 2 forecast rows.
    ASSERT_EQ(first.RowsInStructure(), 19u + 3 + 300 + 2);
    ASSERT_EQ(first.ColumnsInStructure(), 7u);
    // With the same seed (9) the two runs must agree cell for cell.
    for (std::size_t r = 0; r < first.RowsInStructure(); ++r)
        for (std::size_t c = 0; c < 7; ++c) ASSERT_EQ(first(r, c), second(r, c)) << r << " " << c;

    const CellMatrix& t = first;
    const char* const labels[] = {"ARIMA(p, d, q)", "p", "d", "q", "SSE", "Sigma", "DF"};
    for (std::size_t k = 0; k < 7; ++k) EXPECT_EQ(text(t, 2 + k, 0), labels[k]);
    EXPECT_EQ(text(t, 10, 0), "Model Parameter Estimates");
    EXPECT_EQ(text(t, 12, 5), "P Value");
    EXPECT_EQ(text(t, 17, 0), "Time Series Estimation");
    EXPECT_EQ(text(t, 19, 1), "sales");
    EXPECT_EQ(text(t, 19, 3), "sales Predicted");
    // Fitted values from t = p + d = 1; the first residual is 0.
    EXPECT_TRUE(t(20, 3).IsEmpty());
    EXPECT_EQ(num(t, 20, 2), 0.0);
    // The residual is the observed value minus the predicted one.
    EXPECT_EQ(num(t, 21, 1) - num(t, 21, 3), num(t, 21, 2));
    // Forecast rows numbered from 1 with a 0 in the noise column.
    EXPECT_EQ(num(t, 320, 0), 1.0);
    EXPECT_EQ(num(t, 321, 0), 2.0);
    EXPECT_EQ(num(t, 321, 2), 0.0);
    // 323 = 320 + 2 forecasts + 1: the closing line.
    EXPECT_EQ(text(t, 323, 0), "End of output: arima");
}

// K counts the estimated parameters: p + q plus one for the mean.
TEST(ArimaEstimation, DetailsWidthAndGenerations) {
    const std::vector<double> x = arma11_series();
    // K = 8: 10 columns; 6 generations give 6 rows.
    const CellMatrix wide = fit_arima(column(x), L, 4, 0, 3, L, L, one(6.0), L, one(true));
    ASSERT_EQ(wide.ColumnsInStructure(), 10u);
    // Start of the details block: 16 + K + n rows come before it.
    const std::size_t e = 16 + 8 + 300;
    // The details add 7 rows of headers plus one row for each generation.
    ASSERT_EQ(wide.RowsInStructure(), 19u + 8 + 300 + 7 + 6);
    EXPECT_EQ(text(wide, e + 2, 0), "Parameter Estimation Details in Differential Evolution Solver");
    EXPECT_EQ(text(wide, e + 4, 0), "Optimal Solution");
    EXPECT_EQ(text(wide, e + 4, 9), "MA3");
    EXPECT_EQ(text(wide, e + 5, 0), "Value");
    EXPECT_EQ(num(wide, e + 5, 1), num(wide, 6, 1));
    EXPECT_EQ(text(wide, e + 7, 2), "Mean");
    for (std::size_t g = 1; g <= 6; ++g) {
        EXPECT_EQ(num(wide, e + 7 + g, 0), double(g));
        if (g > 1) {
            // The best objective recorded for each generation never rises from one generation to
            // the next.
            EXPECT_LE(num(wide, e + 7 + g, 1), num(wide, e + 6 + g, 1));
        }
    }
    // Row e + 13 = e + 7 + 6 is the sixth and last generation.
    EXPECT_EQ(num(wide, e + 13, 1), num(wide, 6, 1));  // the last recorded best is the estimate
    // Column 9 is MA3, whose estimate sits at row 20: 13 is the mean, 14 to 17 AR1 to AR4, 18 to
    // 20 MA1 to MA3.
    EXPECT_EQ(num(wide, e + 13, 9), num(wide, 20, 2));
    EXPECT_EQ(text(wide, e + 15, 0), "End of output: arima");

    // K = 4 keeps 7 columns.
    const CellMatrix narrow = fit_arima(column(x), L, 2, 0, 1, L, L, one(3.0), L, one(true));
    EXPECT_EQ(narrow.ColumnsInStructure(), 7u);
    EXPECT_EQ(narrow.RowsInStructure(), 19u + 4 + 300 + 7 + 3);
}

TEST(ArimaEstimation, WithoutMean) {
    // Only the mean, held at 0: SSE is the sum of squared first differences, DF n - 1.
    const std::vector<double> x{1, 3, 2, 6, 5};
    const CellMatrix t = fit_arima(column(x), one(false), 0, 1, 0, L, L, one(2.0));
    // Differences of 1, 3, 2, 6, 5 are 2, -1, 4, -1, whose squares add to 22; with nothing
    // estimated, DF is 5 - 1 = 4.
    EXPECT_EQ(num(t, 6, 1), 4.0 + 1.0 + 16.0 + 1.0);
    EXPECT_EQ(num(t, 8, 1), 4.0);
    EXPECT_EQ(text(t, 13, 1), "Mean");
    for (std::size_t c = 2; c < 6; ++c) EXPECT_EQ(text(t, 13, c), "NA");
    EXPECT_EQ(text(t, 15, 0), "Time Series Estimation");
    // A bound table lists only the coefficients; equal bounds pin the estimate.
    const CellMatrix pinned = fit_arima(column({1, 3, 2, 6, 5, 4, 7}), one(false), 1, 1, 0, L,
                                        range_of({{0.25, 0.25}}), one(3.0));
    EXPECT_EQ(num(pinned, 14, 2), 0.25);
}

// Each case passes every earlier check and fails only its own, so the list shows which check runs
// first.
TEST(ArimaEstimation, ArimaMessagesInCheckOrder) {
    const CellMatrix x = column({1, 2, 4, 3, 5, 6});
    struct Case {
        std::function<CellMatrix()> call;
        std::string message;
    };
    // The arguments are captured by value, so the call can run later inside failure_of.
    auto F = [](CellMatrix xs, CellMatrix m, CellMatrix p, CellMatrix d, CellMatrix q, CellMatrix f = L, CellMatrix b = L,
                CellMatrix g = L, CellMatrix s = L, CellMatrix sd = L) {
        return [=] { return arima(xs, m, p, d, q, f, b, g, s, sd); };
    };
    const CellMatrix three = range_of({{0.0, 1.0, 2.0}});
    const std::string rows = "The number of rows in input lowerAndUpperBound must be the same as the number of model "
                             "parameters p+q or p+q+1 if hasMean is true";
    const Case cases[] = {
        {F(x, L, L, L, L), "Inputs p, q, and d cannot be all 0"},
        {F(range_of({{"x"}}), L, L, L, L), "there is no input data for x"},
        {F(range_of({{"x", "y"}, {1.0, 2.0}}), L, L, L, L), "Input data for x must be in one column"},
        {F(range_of({{1.0}, {2.0}}), L, L, L, L), "Header for variable name x must be a string"},
        {F(range_of({{"x"}, {"a"}}), one("m"), L, L, L), "non number cell asked to be a number"},
        {F(x, one("m"), one(-1.0), L, L), "Input p must be a non-negative integer"},
        {F(x, one("m"), L, one(-1.0), L), "Input d must be a non-negative integer"},
        {F(x, one("m"), L, L, one(-1.0)), "Input q must be a non-negative integer"},
        {F(x, one("m"), one(1.0), L, L), "Input hasMean must be either TRUE or FALSE"},
        {F(x, L, L, one(1.0), L, one(-1.0)), "When input d > 0, hasMean must be FALSE"},
        {F(x, L, one(1.0), L, L, one(-1.0)), "Input numForecast must be a non-negative integer"},
        {F(x, L, L, L, L, L, three), "Inputs p, q, and d cannot be all 0"},
        // n = 2p + q + d + h fails; with the mean 6 = 2*2 + 1 + 1.
        {F(x, L, one(2.0), L, one(1.0), L, three), "The size of input x is less than or equal to (2p+q+d) or (2p+q+d+1) if having mean"},
        {F(x, one(false), one(2147483647.0), L, L), "The size of input x is less than or equal to (2p+q+d) or (2p+q+d+1) if having mean"},
        {F(x, L, one(1.0), L, L, L, three, one(0.0)), "Input lowerAndUpperBound must be in 2 columns: lower bound and upper bound"},
        {F(x, L, one(1.0), L, L, L, range_of({{0.0, 1.0}})), rows},
        {F(x, one(false), one(1.0), L, L, L, range_of({{0.0, 1.0}, {0.0, 1.0}})), rows},
        {F(x, L, one(1.0), L, L, L, range_of({{0.0, 1.0}, {2.0, 1.0}}), one(0.0)), "lower bound must be less than or equal to upper bound in lowerAndUpperBound"},
        {F(x, L, one(1.0), L, L, L, L, one(0.0)), "Input maxNumGenerations must be a positive integer"},
        {F(x, L, one(1.0), L, L, L, L, one(1.0), one(-1.0)), "Input seed must be a non-negative integer"},
        {F(x, L, one(1.0), L, L, L, L, one(1.0), L, one("yes")), "Input showDetails must be either TRUE or FALSE"},
        // Report rows formed in 64 bits: refused, never wrapped, before the search runs.
        {F(x, L, one(1.0), L, L, one(2147483647.0)), "The result table is too large"},
        {F(x, L, one(1.0), L, L, L, L, one(2147483647.0), L, one(true)), "The result table is too large"},
    };
    // Each case must throw exactly its own message.
    for (const Case& c : cases) EXPECT_EQ(failure_of(c.call), c.message);
    // One value more than 2p + q + d + h gives DF 1.
    EXPECT_EQ(num(arima(column({1, 2, 4, 3, 5, 6, 2}), L, one(2.0), L, one(1.0), L, L, one(2.0), L, L), 8, 1), 1.0);
}

TEST(ArimaEstimation, SarimaMessagesInCheckOrder) {
    const CellMatrix x = column({1, 2, 4, 3, 5, 6, 2, 8, 7, 9});
    // Returns the message that sarima throws, ready to compare.
    auto S = [](CellMatrix xs, CellMatrix m, CellMatrix p, CellMatrix d, CellMatrix q, CellMatrix s, CellMatrix P,
                CellMatrix D, CellMatrix Q, CellMatrix f = L, CellMatrix b = L, CellMatrix g = L) {
        return failure_of([=] { sarima(xs, m, p, d, q, s, P, D, Q, f, b, g, L, L); });
    };
    const std::string size = "The size of input x is less than or equal to (2p+q+d+(P+D)*seasonalPeriod+P+Q) or "
                             "(2p+q+d+(P+D)*seasonalPeriod+P+Q+1) if having mean";
    EXPECT_EQ(S(range_of({{"x"}}), L, L, L, L, L, L, L, L), "there is no input data for x");
    // The invalid hasMean "m" stays unreported while an order is negative: the seasonal order
    // checks run before it.
    EXPECT_EQ(S(x, one("m"), L, L, L, one(-1.0), L, L, L), "Input seasonalPeriod must be a non-negative integer");
    EXPECT_EQ(S(x, one("m"), L, L, L, L, one(-1.0), L, L), "Input seasonalP must be a non-negative integer");
    EXPECT_EQ(S(x, one("m"), L, L, L, L, L, one(-1.0), L), "Input seasonalD must be a non-negative integer");
    EXPECT_EQ(S(x, one("m"), L, L, L, L, L, L, one(-1.0)), "Input seasonalQ must be a non-negative integer");
    EXPECT_EQ(S(x, one("m"), L, L, L, L, L, L, L), "Input hasMean must be either TRUE or FALSE");
    EXPECT_EQ(S(x, L, L, L, L, one(4.0), L, one(1.0), L), "When input d > 0 or seasonalD > 0, hasMean must be FALSE");
    // The seasonal orders do not count: a purely seasonal model is refused.
    EXPECT_EQ(S(x, one(false), L, L, L, one(4.0), one(1.0), one(1.0), one(1.0)), "Inputs p, q, and d cannot be all 0");
    // n = 10 = 2p + q + d + (P + D) s + P + Q + h with p = q = 1, s = 4, P = Q = 1, h = 1.
    EXPECT_EQ(S(x, L, one(1.0), L, one(1.0), one(4.0), one(1.0), L, one(1.0)), size);
    // A period and seasonal orders near the 32-bit maximum, whose products exceed that range,
    // still end at the size message.
    EXPECT_EQ(S(x, one(false), one(1.0), L, L, one(2147483647.0), one(2147483647.0), one(2147483647.0), L), size);
    EXPECT_EQ(S(x, L, one(1.0), L, L, L, one(1.0), L, L, L, range_of({{0.0, 1.0}, {0.0, 1.0}})),
              "The number of rows in input lowerAndUpperBound must be the same as the number of model parameters "
              "(p+q+seasonalP+seasonalQ) or (p+q+seasonalP+seasonalQ+1) if hasMean is true");
    // A forecast count near the 32-bit maximum is refused for the size of the table it would
    // build.
    EXPECT_EQ(S(x, L, one(1.0), L, L, L, L, L, L, one(2147483647.0)), "The result table is too large");

    // One value more gives DF 1; an empty period means 1 and the title shows it.
    const CellMatrix t = sarima(column({1, 2, 4, 3, 5, 6, 2, 8, 7, 9, 4}), L, one(1.0), L, one(1.0), one(4.0), one(1.0), L,
                                one(1.0), L, L, one(2.0), L, L);
    // 11 values against 2 + 1 + 4 + 1 + 1 + the mean = 10 give DF 1, which sits two rows lower
    // than in arima.
    EXPECT_EQ(num(t, 10, 1), 1.0);
    EXPECT_EQ(text(t, 6, 2), "Seasonal Period");
    const CellMatrix u = sarima(x, L, one(1.0), L, L, L, L, L, L, one(1.0), L, one(2.0), L, L);
    EXPECT_EQ(text(u, 0, 0), "SARIMA(1, 0, 0)x(0, 0, 0)_1 Model");
    // 21 fixed rows, 2 parameter rows (mean and AR1), 10 series rows and 1 forecast.
    EXPECT_EQ(u.RowsInStructure(), 21u + 2 + 10 + 1);
    // The closing line is row 33, the last of the 34.
    EXPECT_EQ(text(u, 33, 0), "End of output: sarima");
}

}  // namespace
