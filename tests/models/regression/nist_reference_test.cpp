// The NIST StRD linear least-squares sets with their certified values: Norris (one predictor),
// Longley (six strongly collinear predictors) and Pontius (a quadratic through poly_reg).
#include <gtest/gtest.h>

#include <cmath>

#include "models/regression/regression_functions.h"
#include "regression_cells.h"

using namespace velquor;

namespace {

// One NIST set's certified values. estimates and std_errors run in parallel, so both need one
// entry per term. Every tolerance is relative to the certified value.
struct certified {
    std::vector<double> estimates, std_errors;  // intercept first, as NIST lists them
    double residual_sd, r_square;
    // Standard errors and the residual sd rest on 1 - R-square from the correlation-scale sweep.
    double spread_tolerance = 1e-9;
};

// The report lists the intercept first (row 21) and the slopes below it.
void expect_certified(const CellMatrix& report, const certified& c) {
    // Norris has two estimates, so its report must have 25 rows. On a mismatch the report's
    // top-left text is printed, and the ASSERT returns before any row beyond the report is read.
    ASSERT_EQ(report.RowsInStructure(), c.estimates.size() + 23) << text(report, 0, 0);
    // The bound is tolerance times |expected|, so an expected value of exactly zero would demand
    // exact equality. For the Norris slope 1.00211681802045 at 1e-9, the allowed gap is about
    // 1.0e-9.
    auto near = [](double actual, double expected, double tolerance, const char* what, std::size_t i) {
        EXPECT_NEAR(actual, expected, tolerance * std::fabs(expected)) << what << " " << i;
    };
    for (std::size_t i = 0; i < c.estimates.size(); ++i) {
        // Estimates sit in column 2 and standard errors in column 3 of the same row. Row 21 is the
        // intercept, so index i of the certified lists maps to row 21 + i.
        near(number(report, 21 + i, 2), c.estimates[i], 1e-9, "estimate", i);
        near(number(report, 21 + i, 3), c.std_errors[i], c.spread_tolerance, "standard error", i);
    }
    // The residual sd and R-square are single values in column 1, at rows 14 and 6. They are
    // tagged with index 0 only so the failure message has the same shape.
    near(number(report, 14, 1), c.residual_sd, c.spread_tolerance, "residual sd", 0);
    near(number(report, 6, 1), c.r_square, 1e-9, "R-square", 0);
}

}  // namespace

// Norris has 36 paired observations and one predictor.
TEST(NistReference, Norris) {
    const std::vector<double> y{0.1,   338.8, 118.1, 888.0, 9.2,   228.1, 668.5, 998.5, 449.1, 778.9, 559.2, 0.3,
                                0.1,   778.1, 668.8, 339.3, 448.9, 10.8,  557.7, 228.3, 998.0, 888.8, 119.6, 0.3,
                                0.6,   557.6, 339.3, 888.0, 998.5, 778.9, 10.2,  117.6, 228.9, 668.4, 449.2, 0.2};
    const std::vector<double> x{0.2,   337.4, 118.2, 884.6, 10.1,  226.5, 666.3, 996.3, 448.6, 777.0, 558.2, 0.4,
                                0.6,   775.5, 666.9, 338.0, 447.5, 11.6,  556.0, 228.1, 995.8, 887.6, 120.2, 0.3,
                                0.3,   556.8, 339.1, 887.2, 999.0, 779.0, 11.1,  118.3, 229.2, 669.1, 448.9, 0.5};
    const CellMatrix report = linear_reg(named_column("x", x), named_column("y", y), left_out, left_out);
    // The intercept comes first and then the slope. Both standard errors and the residual sd keep
    // the default 1e-9 spread tolerance.
    expect_certified(report, {{-0.262323073774029, 1.00211681802045},
                              {0.232818234301152, 0.429796848199937E-03},
                              0.884796396144373,
                              0.999993745883712});
    // Certified analysis of variance.
    EXPECT_NEAR(number(report, 10, 2), 4255954.13232369, 1e-9 * 4255954.13232369);
    // Row 11, column 2 is the residual sum of squares. Row 10, column 4 is the ratio of mean
    // squares: 4255954.13 / (26.6174 / 34) ≈ 5436385.5, with 34 = 36 - 1 - 1 residual degrees of
    // freedom.
    EXPECT_NEAR(number(report, 11, 2), 26.6173985294224, 1e-9 * 26.6173985294224);
    EXPECT_NEAR(number(report, 10, 4), 5436385.54079785, 1e-9 * 5436385.54079785);
}

// Longley has 16 records and six predictors. The sixth column counts up by one per row, which
// makes the predictors strongly collinear.
TEST(NistReference, Longley) {
    const row_matrix x{{83, 234289, 2356, 1590, 107608, 1947},    {88.5, 259426, 2325, 1456, 108632, 1948},
                       {88.2, 258054, 3682, 1616, 109773, 1949},  {89.5, 284599, 3351, 1650, 110929, 1950},
                       {96.2, 328975, 2099, 3099, 112075, 1951},  {98.1, 346999, 1932, 3594, 113270, 1952},
                       {99, 365385, 1870, 3547, 115094, 1953},    {100, 363112, 3578, 3350, 116219, 1954},
                       {101.2, 397469, 2904, 3048, 117388, 1955}, {104.6, 419180, 2822, 2857, 118734, 1956},
                       {108.4, 442769, 2936, 2798, 120445, 1957}, {110.8, 444546, 4681, 2637, 121950, 1958},
                       {112.6, 482704, 3813, 2552, 123366, 1959}, {114.2, 502601, 3931, 2514, 125368, 1960},
                       {115.7, 518173, 4806, 2572, 127852, 1961}, {116.9, 554894, 4007, 2827, 130081, 1962}};
    const std::vector<double> y{60323, 61122, 60171, 61187, 63221, 63639, 64989, 63761,
                                66019, 67857, 68169, 66513, 68655, 69564, 69331, 70551};
    const CellMatrix report = linear_reg(named_table({"x1", "x2", "x3", "x4", "x5", "x6"}, x), named_column("y", y),
                                         left_out, left_out);
    // Seven estimates, the intercept then x1 to x6, so expect_certified requires a 30-row report.
    expect_certified(report, {{-3482258.63459582, 15.0618722713733, -0.358191792925910E-01, -2.02022980381683,
                               -1.03322686717359, -0.511041056535807E-01, 1829.15146461355},
                              {890420.383607373, 84.9149257747669, 0.334910077722432E-01, 0.488399681651699,
                               0.214274163161675, 0.226073200069370, 455.478499142212},
                              304.854073561965,
                              0.995479004577296});
}

// Pontius has 40 records: load runs from 150000 to 3000000 in steps of 150000, twice over, and
// each pass has its own deflections.
TEST(NistReference, PontiusThroughPolyReg) {
    std::vector<double> load;
    for (int round = 0; round < 2; ++round)
        for (int k = 1; k <= 20; ++k) load.push_back(150000.0 * k);
    const std::vector<double> deflection{
        .11019, .21956, .32949, .43899, .54803, .65694, .76562, .87487, .98292, 1.09146, 1.20001, 1.30822, 1.41599,
        1.52399, 1.63194, 1.73947, 1.84646, 1.95392, 2.06128, 2.16844, .11052, .22018, .32939, .43886, .54798,
        .65739, .76596, .87474, .98300, 1.09150, 1.20004, 1.30818, 1.41613, 1.52408, 1.63159, 1.73965, 1.84696,
        1.95445, 2.06177, 2.16829};
    // Degree one(2.0) makes poly_reg fit load and load squared, so the report carries three terms
    // and 26 rows.
    const CellMatrix report =
        poly_reg(named_column("load", load), named_column("deflection", deflection), one(2.0), left_out, left_out);
    // The terms are intercept, linear and quadratic. The last field widens the spread tolerance
    // from 1e-9 to 3e-9 for the standard errors and the residual sd.
    expect_certified(report, {{0.673565789473684E-03, 0.732059160401003E-06, -0.316081871345029E-14},
                              {0.107938612033077E-03, 0.157817399981659E-09, 0.486652849992036E-16},
                              0.205177424076185E-03,
                              0.999999900178537,
                              // 1 - R-square is 1e-7 here: the correlations, even rounded exactly to
                              // doubles, carry it to 1.9e-9 relative (worked in exact rationals).
                              3e-9});
    // Rows 22 and 23 name the two generated power terms after the intercept row.
    EXPECT_EQ(text(report, 22, 1), "load_1");
    EXPECT_EQ(text(report, 23, 1), "load_2");
    // rfind with position 0 checks only for a prefix, so the model id that follows the arrow may
    // be anything.
    EXPECT_EQ(text(report, 0, 0).rfind("polyRegModel->", 0), 0u);
}
