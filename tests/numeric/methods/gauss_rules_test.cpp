/*
 * Checks the Gauss-Legendre, Gauss-Laguerre and Gauss-Hermite rules, then the worksheet functions
 * that tabulate them. The rules are compared with closed forms at two and three points and with
 * high-precision tables at twenty points. Further tests check that a Legendre rule maps onto its
 * interval and is exact for polynomials, and that Newton iteration fails with a message at large
 * counts. expect_rule compares a gauss_rule with a reference_rule under relative tolerances, and
 * mirrored builds symmetric references from their non-negative half. The worksheet tests check the
 * table layout, the argument messages in argument order, and the refusal of counts whose table
 * cannot fit the sheet.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "core/sheet_limits.h"
#include "numeric/gauss_rule_functions.h"
#include "numeric/gauss_rules.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

struct reference_rule {
    std::vector<double> abscissas, weights;
};

// Relative tolerances for the abscissas and the weights.
void expect_rule(const gauss_rule& rule, const reference_rule& ref, double tolerance, double weight_tolerance = 0) {
    // A weight tolerance of 0 means the abscissa tolerance is used for the weights too.
    if (weight_tolerance == 0) weight_tolerance = tolerance;
    ASSERT_EQ(rule.abscissas.size(), ref.abscissas.size());
    ASSERT_EQ(rule.weights.size(), ref.weights.size());
    for (std::size_t k = 0; k < ref.abscissas.size(); ++k) {
        // Abscissas are compared absolutely below magnitude 1 and relatively above it. Weights are
        // compared purely relatively, because the Laguerre weights fall to about 1e-28, where any
        // absolute tolerance would pass anything.
        EXPECT_NEAR(rule.abscissas[k], ref.abscissas[k], tolerance * std::max(1.0, std::fabs(ref.abscissas[k]))) << k;
        EXPECT_NEAR(rule.weights[k], ref.weights[k], weight_tolerance * ref.weights[k]) << k;
    }
}

// A symmetric rule from its non-negative half, ascending.
reference_rule mirrored(const std::vector<double>& x, const std::vector<double>& w) {
    reference_rule r;
    // Counting down with k-- > 0 visits x.size() - 1 down to 0 without the unsigned index wrapping
    // past zero.
    for (std::size_t k = x.size(); k-- > 0;) {
        r.abscissas.push_back(-x[k]);
        r.weights.push_back(w[k]);
    }
    // A half that started at 0 would list that point twice; the twenty-point halves used here have
    // no zero.
    for (std::size_t k = 0; k < x.size(); ++k) {
        r.abscissas.push_back(x[k]);
        r.weights.push_back(w[k]);
    }
    return r;
}

const double s2 = std::sqrt(2.0), s3 = std::sqrt(3.0);

}  // namespace

// Closed forms for two and three points: roots of P2, P3, L2, L3 and He2, He3.
TEST(GaussRules, SmallRulesMatchClosedForms) {
    // Mapped onto [0, 1], the two Legendre nodes are 0.5 plus and minus 0.5 / sqrt(3), and each
    // weight halves to 0.5 so that the weights sum to the interval's length.
    expect_rule(gauss_legendre_rule(2, 0.0, 1.0), {{0.5 - 0.5 / s3, 0.5 + 0.5 / s3}, {0.5, 0.5}}, 1e-14);
    expect_rule(gauss_legendre_rule(3, -1.0, 1.0),
                {{-std::sqrt(0.6), 0.0, std::sqrt(0.6)}, {5.0 / 9, 8.0 / 9, 5.0 / 9}}, 1e-14);
    expect_rule(gauss_laguerre_rule(2, 0.0), {{2 - s2, 2 + s2}, {(2 + s2) / 4, (2 - s2) / 4}}, 1e-13);
    // Roots of L3 = (6 - 18x + 9x^2 - x^3)/6, weights x / (16 L4(x)^2).
    const std::vector<double> l3_roots{0.41577455678347908331, 2.2942803602790417198, 6.2899450829374791969};
    std::vector<double> l3_weights;
    for (double x : l3_roots) {
        // L4 is needed because the three-point weight is x / ((n + 1)^2 L_{n+1}(x)^2) with n = 3,
        // so (n + 1)^2 = 16.
        double l4 = (x * x * x * x - 16 * x * x * x + 72 * x * x - 96 * x + 24) / 24;
        l3_weights.push_back(x / (16 * l4 * l4));
    }
    expect_rule(gauss_laguerre_rule(3, 0.0), {l3_roots, l3_weights}, 1e-13);
    expect_rule(gauss_hermite_rule(2), {{-1.0, 1.0}, {0.5, 0.5}}, 1e-14);
    // The Hermite rules here have weights summing to 1. He3 has roots 0 and plus or minus sqrt(3),
    // with weights 1/6, 2/3 and 1/6.
    expect_rule(gauss_hermite_rule(3), {{-s3, 0.0, s3}, {1.0 / 6, 2.0 / 3, 1.0 / 6}}, 1e-13);
}

// Twenty points against values computed once at 40 digits from the polynomials' roots.
TEST(GaussRules, TwentyPointRulesMatchHighPrecisionValues) {
    const reference_rule legendre = mirrored(
        {0.0765265211334973338, 0.227785851141645078, 0.373706088715419561, 0.510867001950827098,
         0.636053680726515025, 0.746331906460150793, 0.839116971822218823, 0.912234428251325906,
         0.963971927277913791, 0.993128599185094925},
        {0.152753387130725851, 0.149172986472603747, 0.142096109318382051, 0.131688638449176627,
         0.118194531961518417, 0.101930119817240435, 0.0832767415767047487, 0.0626720483341090636,
         0.0406014298003869413, 0.0176140071391521183});
    // Legendre weights come from the derivative at the last-but-one Newton iterate, whose stopping
    // tolerance is 3e-11: the weights are that accurate, the abscissas far more.
    expect_rule(gauss_legendre_rule(20, -1.0, 1.0), legendre, 1e-13, 3e-9);

    const reference_rule laguerre{
        {0.070539889691988753367, 0.37212681800161144379, 0.91658210248327356467, 1.7073065310283438807,
         2.7491992553094321296, 4.0489253138508869224, 5.6151749708616165141, 7.4590174536710633098,
         9.5943928695810967725, 12.03880254696431631, 14.814293442630739979, 17.948895520519376017,
         21.478788240285010976, 25.451702793186905504, 29.932554631700612007, 35.013434240479000006,
         40.833057056728571062, 47.61999404734650214, 55.810795750063898891, 66.524416525615753819},
        {0.16874680185111386215, 0.29125436200606828172, 0.26668610286700128855, 0.16600245326950684003,
         0.07482606466879237054, 0.024964417309283221073, 0.0062025508445722368474, 0.001144962386476908242,
         0.00015574177302781197478, 0.000015401440865224915689, 1.0864863665179823515e-6,
         5.3301209095567147509e-8, 1.7579811790505820036e-9, 3.7255024025123208726e-11,
         4.7675292515781905245e-13, 3.3728442433624384124e-15, 1.155014339500398831e-17,
         1.5395221405823435535e-20, 5.2864427255691578288e-24, 1.6564566124990232959e-28}};
    // The Laguerre weights span 28 orders of magnitude; the relative weight check holds each of
    // them to 1e-11.
    expect_rule(gauss_laguerre_rule(20, 0.0), laguerre, 1e-11);

    const reference_rule hermite = mirrored(
        {0.34696415708135592797, 1.0429453488027510315, 1.7452473208141267149, 2.4586636111723677513,
         3.1890148165533894149, 3.9439673506573162603, 4.7345813340460553439, 5.5787388058932011527,
         6.5105901570136544864, 7.6190485416797582914},
        {0.26079306344955485915, 0.16173933398399996172, 0.061506372063976906552, 0.01399783744710100335,
         0.0018301031310804927956, 0.0001288262799619294494, 4.4021210902308528331e-6, 6.1274902599829475405e-8,
         2.4820623623151786456e-10, 1.2578006724379270154e-13});
    expect_rule(gauss_hermite_rule(20), hermite, 1e-11);
}

TEST(GaussRules, LegendreMapsOntoTheIntervalAndIntegratesPolynomialsExactly) {
    // A 5-point rule integrates x^9 exactly: over [1, 3] that is (3^10 - 1)/10.
    gauss_rule rule = gauss_legendre_rule(5, 1.0, 3.0);
    double sum = 0.0, integral = 0.0;
    for (std::size_t k = 0; k < 5; ++k) {
        sum += rule.weights[k];
        integral += rule.weights[k] * std::pow(rule.abscissas[k], 9);
    }
    EXPECT_NEAR(sum, 2.0, 1e-10);
    // The exact value is (59049 - 1) / 10 = 5904.8, so the tolerance is 1e-10 relative to it.
    EXPECT_NEAR(integral, (std::pow(3.0, 10) - 1) / 10, 1e-10 * 5904.8);
    EXPECT_TRUE(std::is_sorted(rule.abscissas.begin(), rule.abscissas.end()));
}

TEST(GaussRules, LargeRulesFailWhereNewtonDoesNotConverge) {
    // At 300 points Newton iteration does not converge; each message names the routine that gave
    // up.
    EXPECT_EQ(failure_of([] { gauss_laguerre_rule(300, 0.0); }), "too many iterations in gaulag");
    EXPECT_EQ(failure_of([] { gauss_hermite_rule(300); }), "too many iterations in gaussHermite");
    // At 150 points both rules still converge, and their weights sum to 1.
    for (const gauss_rule& rule : {gauss_laguerre_rule(150, 0.0), gauss_hermite_rule(150)})
        EXPECT_NEAR(std::accumulate(rule.weights.begin(), rule.weights.end(), 0.0), 1.0, 1e-10);
}

TEST(GaussRuleFunctions, TablesNumberThePointsUnderATitleRow) {
    struct test_case {
        CellMatrix table;
        const char* title;
    };
    const test_case cases[] = {
        {gauss_legendre(range_of({{2.9}}), range_of({{0.0}}), range_of({{1.0}})), "Gauss_Legendre"},
        {gauss_laguerre(range_of({{2.0}})), "Gauss_Laguerre"},
        {gauss_hermite(range_of({{2.0}})), "Gauss_Hermite"},
    };
    // Each table has a title row, then one row per point numbered from 1, with the abscissa and
    // weight beside each number.
    for (const test_case& c : cases) {
        ASSERT_EQ(c.table.RowsInStructure(), 3u) << c.title;
        ASSERT_EQ(c.table.ColumnsInStructure(), 3u);
        EXPECT_EQ(c.table(0, 0), CellValue(c.title));
        EXPECT_EQ(c.table(0, 1), CellValue("Abscissas"));
        EXPECT_EQ(c.table(0, 2), CellValue("Weights"));
        EXPECT_EQ(c.table(1, 0), CellValue(1.0));
        EXPECT_EQ(c.table(2, 0), CellValue(2.0));
    }
    CellMatrix hermite = gauss_hermite(range_of({{2.0}}));
    // The 2-point Hermite rule has its first abscissa at -1 and its second weight at 0.5.
    EXPECT_NEAR(hermite(1, 1).NumericValue(), -1.0, 1e-14);
    EXPECT_NEAR(hermite(2, 2).NumericValue(), 0.5, 1e-14);
}

TEST(GaussRuleFunctions, BadArgumentsHaveTheirMessages) {
    const std::string points = "Input numPoints must be an integer larger than 1";
    // Counts below 2, text, an empty cell and a two-cell range all give the same message for all
    // three functions.
    for (const CellMatrix& n : {range_of({{1.0}}), range_of({{0.0}}), range_of({{-3.0}}), range_of({{"abc"}}),
                                range_of({{E}}), range_of({{2.0, 3.0}})}) {
        EXPECT_EQ(failure_of([&] { gauss_laguerre(n); }), points);
        EXPECT_EQ(failure_of([&] { gauss_hermite(n); }), points);
        EXPECT_EQ(failure_of([&] { gauss_legendre(n, range_of({{0.0}}), range_of({{1.0}})); }), points);
    }
    const CellMatrix two = range_of({{2.0}});
    EXPECT_EQ(failure_of([&] { gauss_legendre(two, range_of({{E}}), range_of({{1.0}})); }), "Input lower must be a number");
    EXPECT_EQ(failure_of([&] { gauss_legendre(two, range_of({{0.0}}), range_of({{"x"}})); }), "Input upper must be a number");
    // An upper limit equal to the lower one is refused just as one below it.
    for (double upper : {1.0, 0.5})
        EXPECT_EQ(failure_of([&] { gauss_legendre(two, range_of({{1.0}}), range_of({{upper}})); }),
                  "Input lower must be less than input upper");
}

// A count whose table (a title row and one row per point) cannot fit the sheet is refused before
// the rule is computed, which takes hours at these counts; the other arguments speak first.
TEST(GaussRuleFunctions, CountsBeyondTheSheetAreRefusedBeforeTheRule) {
    const CellMatrix zero = range_of({{0.0}}), one = range_of({{1.0}});
    // 1048577 points plus the title row make 1048578 rows, two more than the sheet's 1048576.
    EXPECT_EQ(failure_of([&] { gauss_legendre(range_of({{1048577.0}}), zero, one); }),
              "The result has 1048578 rows and 3 columns, more than Excel's sheet holds (1048576 rows, 16384 columns)");
    // 1048576 points exceed the sheet by the title row alone.
    EXPECT_EQ(failure_of([&] { gauss_legendre(range_of({{1048576.0}}), zero, one); }),
              result_too_large_message(1048577, 3));
    EXPECT_EQ(failure_of([&] { gauss_laguerre(range_of({{1048576.0}})); }), result_too_large_message(1048577, 3));
    // 2147483647 points give 2147483648 rows, beyond a 32-bit int, so the row count is held in a
    // wider type.
    EXPECT_EQ(failure_of([&] { gauss_hermite(range_of({{2147483647.0}})); }), result_too_large_message(2147483648, 3));
    // A bad lower limit or a lower limit not below the upper is reported even when the count is
    // also too large, because the argument checks run before the size check.
    EXPECT_EQ(failure_of([&] { gauss_legendre(range_of({{1048577.0}}), range_of({{E}}), one); }),
              "Input lower must be a number");
    EXPECT_EQ(failure_of([&] { gauss_legendre(range_of({{1048577.0}}), one, zero); }),
              "Input lower must be less than input upper");
}
