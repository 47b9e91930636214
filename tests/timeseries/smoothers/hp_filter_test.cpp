// The Hodrick-Prescott filter: the bands for three and for four or more values, a dense solve,
// an independent filter's trend, the least-squares limit and the worksheet's messages.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/addin/range_builder.h"
#include "tests/timeseries/diagnostics/series_fixtures.h"
#include "timeseries/smoothers/hodrick_prescott.h"
#include "timeseries/smoothers/smoother_functions.h"

using namespace velquor;

namespace {

// (I + lambda K'K) tau = x built densely from the second-difference matrix K and solved by
// Gaussian elimination with partial pivoting.
std::vector<double> dense_trend(const std::vector<double>& x, double lambda) {
    // Works on an augmented n x (n + 1) matrix: columns 0 to n - 1 hold I + lambda K'K and column
    // n holds x, so every row operation changes the right-hand side along with the matrix.
    const std::size_t n = x.size();
    std::vector<std::vector<double>> a(n, std::vector<double>(n + 1, 0.0));
    // Starts from the identity on the left and the data on the right; the penalty is added to this
    // afterwards.
    for (std::size_t i = 0; i < n; ++i) {
        a[i][i] = 1.0;
        a[i][n] = x[i];
    }
    // Each of the n - 2 rows of K has 1, -2, 1 at columns r to r + 2, and adding lambda k k' for
    // each row builds lambda K'K. The form r + 2 < n avoids an unsigned n - 2 for n below 2, which
    // adds nothing. For n = 3 there is one row, adding lambda times [[1,-2,1],[-2,4,-2],[1,-2,1]].
    for (std::size_t r = 0; r + 2 < n; ++r) {
        const double k[3] = {1.0, -2.0, 1.0};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) a[r + i][r + j] += lambda * k[i] * k[j];
    }
    // This is Gauss-Jordan: column c is cleared from every other row, above as well as below, so
    // the left block ends up diagonal and no back substitution is needed.
    for (std::size_t c = 0; c < n; ++c) {
        // Partial pivoting takes the largest magnitude in column c from row c down. The whole row
        // is swapped, right-hand side included.
        std::size_t best = c;
        for (std::size_t r = c + 1; r < n; ++r)
            if (std::fabs(a[r][c]) > std::fabs(a[best][c])) best = r;
        std::swap(a[c], a[best]);
        for (std::size_t r = 0; r < n; ++r) {
            if (r == c) continue;
            // I + lambda K'K is positive definite for lambda >= 0, so it is nonsingular and the
            // chosen pivot is nonzero in exact arithmetic.
            const double m = a[r][c] / a[c][c];
            // j starts at c because columns left of c are already zero in both row r and row c.
            for (std::size_t j = c; j <= n; ++j) a[r][j] -= m * a[c][j];
        }
    }
    std::vector<double> tau(n);
    // Once the left block is diagonal, each unknown is its right-hand side divided by its diagonal
    // entry.
    for (std::size_t i = 0; i < n; ++i) tau[i] = a[i][n] / a[i][i];
    return tau;
}

TEST(HodrickPrescott, ShortSeriesAndZeroLambdaKeepTheData) {
    const std::vector<std::vector<double>> series_list = {{4.5}, {4.5, -2.0}, {1, 7, 3, 9, 2}};
    for (const auto& x : series_list) {
        for (double lambda : {0.0, 1600.0}) {
            // Longer series are tried only with lambda 0, because a positive lambda smooths them.
            if (x.size() > 2 && lambda != 0.0) continue;
            std::vector<double> trend, cycle;
            ASSERT_EQ(hodrick_prescott_trend(x, lambda, trend, cycle), hp_success);
            EXPECT_EQ(trend, x);
            EXPECT_EQ(cycle, std::vector<double>(x.size(), 0.0));
        }
    }
    // The outputs are filled beforehand so the test shows that the empty-series failure clears
    // them.
    std::vector<double> trend{1.0}, cycle{1.0};
    EXPECT_EQ(hodrick_prescott_trend({}, 1.0, trend, cycle), hp_empty_series);
    EXPECT_TRUE(trend.empty() && cycle.empty());
}

// Three values and four or more take different band paths in the filter. Each is checked against
// dense_trend to 1e-12, for small, moderate and large lambda.
TEST(HodrickPrescott, ThreeAndFourValuesMatchADenseSolve) {
    const std::vector<std::vector<double>> series_list = {{2, -1, 5}, {2, -1, 5, 3}, {0.5, 8, -3, 4, 1, 6}};
    for (const auto& x : series_list) {
        for (double lambda : {0.25, 3.0, 1600.0}) {
            std::vector<double> trend, cycle;
            ASSERT_EQ(hodrick_prescott_trend(x, lambda, trend, cycle), hp_success);
            const std::vector<double> expected = dense_trend(x, lambda);
            for (std::size_t i = 0; i < x.size(); ++i) {
                EXPECT_NEAR(trend[i], expected[i], 1e-12) << x.size() << " " << lambda << " " << i;
                // Exact equality requires the cycle to be computed as x - trend from the returned
                // trend.
                EXPECT_EQ(cycle[i], x[i] - trend[i]);
            }
        }
    }
}

TEST(HodrickPrescott, MatchesAnIndependentFilter) {
    // x_t = 0.05 t + sin(t / 5) + 0.3 cos(1.7 t); the trend for lambda 1600 from an independent
    // sparse-solver implementation of the filter.
    const double expected[120] = {
        0.7504354983339411, 0.7725012962933624, 0.794285572066325,  0.8151552501452533, 0.8341054383428643,
        0.850139294813165,  0.8624750213974497, 0.8703687750115064, 0.8731737653017244, 0.8706812656918795,
        0.8631074940029209, 0.850842285012711,  0.8345652490812422, 0.8154586873945164, 0.7949842781288291,
        0.7746360858511934, 0.7561023924900672, 0.7413192790088005, 0.7321244689017545, 0.730111915450899,
        0.7368323927121927, 0.7537105697918938, 0.7817034870647253, 0.8213307548652101, 0.8728953422861399,
        0.9363162845416146, 1.0109071096850926, 1.0955946423641494, 1.189117305406782,  1.2898257990141393,
        1.3956414363406382, 1.5044019543428868, 1.613974833305308,  1.722061571694574,  1.8263253565407185,
        1.9247479920773327, 2.0156000358743915, 2.0972693280648596, 2.1684935601461444, 2.2286046376385977,
        2.2773348438732097, 2.314688832631725,  2.3411987991393266, 2.3579757896883735, 2.366391415594125,
        2.3680216232961437, 2.3648588760875278, 2.3591642001143422, 2.3531206129405438, 2.3488816905707686,
        2.3487082334103526, 2.3546862332612157, 2.3684716554644556, 2.391461634693216,  2.4248506253556146,
        2.4693176051016157, 2.524956282308662,  2.5915482730786823, 2.668543836423103,  2.754814690582605,
        2.848796865026502,  2.9487974479825434, 3.052901718883529,  3.158846886053353,  3.2643253428056767,
        3.3672248592520395, 3.4654620885221954, 3.556982614074081,  3.6401155943027974, 3.713653832062905,
        3.776626521212801,  3.828396393610063,  3.8689465075064557, 3.898756317558199,  3.918554619200641,
        3.9294753090514565, 3.9331941058261735, 3.9316317880601677, 3.926756803746441,  3.9207698296835467,
        3.916071077957297,  3.914889414979564,  3.9192113703706752, 3.9309744231746486, 3.9519033953446936,
        3.9831929064700082, 4.025611285065176,  4.079680224157083,  4.1454481567983095, 4.222330159649324,
        4.30937593895803,   4.405399719599173,  4.508754617640642,  4.617370450495724,  4.72910829860942,
        4.841793349778938,  4.953030528974444,  5.0604070844130415, 5.161814212263157,  5.255344821865604,
        5.3391677719132815, 5.4118114212851935, 5.472338613800629,  5.520108833553038,  5.554720298230999,
        5.576281500616491,  5.585380518981269,  5.582766638096742,  5.569375124501674,  5.546522513751839,
        5.515691916198282,  5.478237630263605,  5.4355127085076065, 5.388969064958791,  5.3398515417733545,
        5.289042899824475,  5.237303445695104,  5.185293504645872,  5.1332996592073,    5.081302617019612};
    // The series is rebuilt here from the formula in the comment, for t = 0 to 119.
    std::vector<double> x(120);
    for (std::size_t t = 0; t < x.size(); ++t) {
        const double s = static_cast<double>(t);
        x[t] = 0.05 * s + std::sin(s / 5.0) + 0.3 * std::cos(1.7 * s);
    }
    std::vector<double> trend, cycle;
    ASSERT_EQ(hodrick_prescott_trend(x, 1600.0, trend, cycle), hp_success);
    // The tolerance is relative, 1e-9 of each expected value.
    for (std::size_t t = 0; t < x.size(); ++t) EXPECT_NEAR(trend[t], expected[t], 1e-9 * std::fabs(expected[t])) << t;
}

// As lambda grows, the penalty drives the second differences of the trend toward zero, and the
// nearest straight line in squared distance is the least-squares line.
TEST(HodrickPrescott, HugeLambdaApproachesTheLeastSquaresLine) {
    std::vector<double> x(30);
    for (std::size_t t = 0; t < x.size(); ++t) x[t] = 2.0 + 0.3 * t + std::sin(1.3 * t);
    // The least-squares line through (t, x_t).
    double st = 0, sx = 0, stt = 0, stx = 0;
    const double n = static_cast<double>(x.size());
    for (std::size_t t = 0; t < x.size(); ++t) {
        // t is converted to double in each sum. For t = 0 to 29, st = 435 and stt = 8555.
        st += t;
        sx += x[t];
        stt += double(t) * t;
        stx += t * x[t];
    }
    // These are the closed-form normal equations. With n = 30 the denominator is 30 * 8555 - 435^2
    // = 67425.
    const double slope = (n * stx - st * sx) / (n * stt - st * st), intercept = (sx - slope * st) / n;
    std::vector<double> trend, cycle;
    ASSERT_EQ(hodrick_prescott_trend(x, 1e9, trend, cycle), hp_success);
    // A tolerance of 1e-4 allows for lambda 1e9 being large but finite.
    for (std::size_t t = 0; t < x.size(); ++t) EXPECT_NEAR(trend[t], intercept + slope * t, 1e-4) << t;
}

TEST(HodrickPrescott, WorksheetTableAndMessages) {
    // Lambda 0 returns the data, so the last row holds trend 4 and cycle 0. The table has a header
    // row plus one row per value, which gives four rows here.
    const CellMatrix t = HP_filter(series({1, 2, 4}), one(0.0));
    ASSERT_EQ(t.RowsInStructure(), 4u);
    ASSERT_EQ(t.ColumnsInStructure(), 2u);
    EXPECT_EQ(t(0, 0).StringValue(), "Trend");
    EXPECT_EQ(t(0, 1).StringValue(), "Cycle");
    EXPECT_EQ(t(3, 0).NumericValue(), 4.0);
    EXPECT_EQ(t(3, 1).NumericValue(), 0.0);

    const CellMatrix x = series({1, 2, 4, 3});
    // Each case pairs x and lambda ranges with the exact message failure_of is expected to report.
    struct {
        CellMatrix x, lambda;
        std::string message;
    } cases[] = {
        {range_of({{"x"}}), one(1.0), "there is no input data for x"},
        {range_of({{"x", "y"}, {1.0, 2.0}}), one(1.0), "Input data for x must be in one column"},
        {range_of({{1.0}, {2.0}}), one(1.0), "Header for variable name must be a string"},
        {range_of({{"x"}, {1.0}, {"a"}}), one(1.0), "non number cell asked to be a number"},
        {x, left_out, "Input lambda must be a non-negative number"},
        {x, one("100"), "Input lambda must be a non-negative number"},
        {x, range_of({{1.0, 2.0}}), "Input lambda must be a non-negative number"},
        {x, one(-0.5), "Input lambda must be a non-negative number"},
        // The bands overflow: a failure, not a trend of NaNs.
        {x, one(1e308), "HP_filter failed"},
    };
    // The x cases come first, which shows x is checked before lambda.
    for (const auto& c : cases) EXPECT_EQ(failure_of([&] { HP_filter(c.x, c.lambda); }), c.message);
}

}  // namespace
