// The correspondence analysis kernel: a published table against a reference analysis (SVD of the
// standardised residuals computed once with numpy, chi-square test with scipy), the identities
// every analysis satisfies, and the p-value of tables too large for the gamma series.
#include "multivariate/corresp/corresp_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "numeric/special_functions.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

namespace {

using doubles = std::vector<double>;

// Staff groups by smoking categories (Greenacre's smoking data).
const row_matrix smoke = {{4, 2, 3, 2}, {4, 3, 7, 4}, {25, 10, 12, 4}, {18, 24, 33, 13}, {10, 6, 7, 2}};

// Runs the kernel once into a fresh corresp_outputs, with empty supplementary tables unless they
// are given.
corresp_outputs fit(const row_matrix& table, int numDim, const row_matrix& supRows = {},
                    const row_matrix& supCols = {}) {
    corresp_outputs out;
    corresp_analysis_fit(table, numDim, supRows, supCols, out);
    return out;
}

// Compares coordinates up to one sign per axis, the sign taken from the first point.
void expect_axes(const row_matrix& got, const row_matrix& want, const doubles& sign, double tol) {
    // Row counts must agree before the loop indexes want.
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        // Each point must have exactly one coordinate per sign, so a missing or extra axis fails
        // here.
        ASSERT_EQ(got[i].size(), sign.size());
        // Multiplying by the axis sign lines up an axis that comes back reversed. The point and
        // axis are printed on failure.
        for (std::size_t s = 0; s < sign.size(); ++s) EXPECT_NEAR(got[i][s] * sign[s], want[i][s], tol) << i << "," << s;
    }
}
// Contributions and squared correlations have no sign freedom, so every sign is +1.
void expect_matrix(const row_matrix& got, const row_matrix& want, double tol) {
    expect_axes(got, want, doubles(want[0].size(), 1.0), tol);
}
void expect_vector(const doubles& got, const doubles& want, double tol) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << i;
}

// Reference values for the 5 x 4 table with all min(5, 4) - 1 = 3 axes: principal coordinates F
// and G, standard coordinates X and Y, contributions and squared correlations.
TEST(CorrespFit, MatchesReferenceAnalysis) {
    const row_matrix F = {{-0.06576838388025906, -0.1937370036216101, 0.07098102841256386},
                          {0.25895842143040215, -0.24330457490146207, -0.03370518973718295},
                          {-0.38059488705021316, -0.01065990720488947, -0.005155757497250402},
                          {0.23295190822271833, 0.057743907753215744, 0.003305370919099345},
                          {-0.20108912188410916, 0.07891123092921656, -0.008081076231594911}};
    const row_matrix G = {{-0.3933084485787185, -0.030492071109187308, -0.0008904826861086049},
                          {0.09945592079337694, 0.14106428920014952, 0.02199803492964853},
                          {0.19632095639529018, 0.007359108586747689, -0.02565908669510777},
                          {0.2937759852436751, -0.197765656348986, 0.026210849884604977}};
    const row_matrix X = {{-0.24053878935701722, -1.9357079271212154, 3.490323097676906},
                          {0.9471046954427281, -2.4309583896603857, -1.6573724681403637},
                          {-1.3919732851153097, -0.1065076185403513, -0.253522101343473},
                          {0.8519894617498533, 0.5769436808218918, 0.1625337463169234},
                          {-0.7354557171259287, 0.7884353138180731, -0.39736768621164553}};
    const row_matrix Y = {{-1.438471382195669, -0.3046591134220162, -0.04378736624300726},
                          {0.3637463074291381, 1.4094326728195106, 1.0817010000501106},
                          {0.7180168097593956, 0.07352795058054856, -1.2617245052676174},
                          {1.0744451309816831, -1.975959891765156, 1.2888561466064332}};
    const row_matrix ctrR = {{0.0032976580364701288, 0.21355760088248252, 0.6943311325800312},
                             {0.08365871230224842, 0.5511505516097625, 0.2561860257341672},
                             {0.5120055489648192, 0.002997603695150193, 0.016984177457772646},
                             {0.33097394703671945, 0.15177219147123114, 0.012045156709220897},
                             {0.07006413365974277, 0.08052205234137369, 0.020453507518807867}};
    const row_matrix ctrC = {{0.6539958288142543, 0.02933599843967059, 0.0006059965802717843},
                             {0.030849802733549175, 0.4631736821994908, 0.27281589330530276},
                             {0.16561650064257896, 0.0017367579794180662, 0.5114032180619404},
                             {0.14953786780961748, 0.5057535613814206, 0.21517489205248505}};
    const row_matrix corR = {{0.09223202565830568, 0.8003363897625447, 0.10743158457914725},
                             {0.5263999125139367, 0.4646824608990252, 0.008917626587036423},
                             {0.9990329480522945, 0.0007837196944654565, 0.0001833322532402074},
                             {0.9419341184950918, 0.05787624218590722, 0.0001896393190009691},
                             {0.8653455059347963, 0.13325699735386615, 0.001397496711337079}};
    const row_matrix corC = {{0.9940203904886151, 0.005974514094735819, 5.095416649123904e-06},
                             {0.3267261631262676, 0.6572896553793083, 0.01598418149442342},
                             {0.981848045994828, 0.001379626031652081, 0.016772327973520025},
                             {0.6843977388602822, 0.3101542474598177, 0.005448013679899521}};

    const corresp_outputs all = fit(smoke, 3);
    // df = (5 - 1) * (4 - 1).
    EXPECT_EQ(all.degreesOfFreedom, 12);
    EXPECT_NEAR(all.chiSquare, 16.441643072223254, 1e-11);
    EXPECT_NEAR(all.pValue, 0.17183477869584723, 1e-6);  // gammp's own tolerance is 3e-7
    // The counts sum to 193, and the row totals are row sums, e.g. 4 + 2 + 3 + 2 = 11.
    EXPECT_EQ(all.grandTotal, 193.0);
    expect_vector(all.rowTotals, {11, 18, 51, 88, 25}, 0);
    expect_vector(all.colTotals, {61, 45, 62, 25}, 0);
    // All four singular values come back, the last being 0. Their squares add to 16.44 / 193,
    // about 0.0852, which is the total inertia.
    expect_vector(all.singularValues, {0.27342111455729917, 0.10008586569655462, 0.020336520839519846, 0.0}, 1e-13);
    // Masses are totals over 193, e.g. 11 / 193 for the first row.
    expect_vector(all.rowMasses,
                  {0.05699481865284974, 0.09326424870466322, 0.26424870466321243, 0.45595854922279794,
                   0.12953367875647667}, 1e-15);
    expect_vector(all.colMasses, {0.3160621761658031, 0.23316062176165803, 0.3212435233160622, 0.1295336787564767},
                  1e-15);
    doubles sign(3);
    // Each axis' sign makes the first row's standard coordinate agree with the reference. X's
    // first row has no zero, so every sign is determined.
    for (int s = 0; s < 3; ++s) sign[s] = all.rowStandardCoords[0][s] * X[0][s] > 0 ? 1.0 : -1.0;
    // One sign per axis serves the rows and the columns alike.
    expect_axes(all.rowPrincipalCoords, F, sign, 1e-12);
    expect_axes(all.rowStandardCoords, X, sign, 1e-11);
    expect_axes(all.colPrincipalCoords, G, sign, 1e-12);
    expect_axes(all.colStandardCoords, Y, sign, 1e-11);
    expect_matrix(all.rowContributions, ctrR, 1e-12);
    expect_matrix(all.colContributions, ctrC, 1e-12);
    expect_matrix(all.rowSquaredCorrelations, corR, 1e-12);
    expect_matrix(all.colSquaredCorrelations, corC, 1e-12);

    // Keeping two axes shortens each coordinate row to two entries.
    const corresp_outputs two = fit(smoke, 2);
    ASSERT_EQ(two.rowPrincipalCoords[0].size(), 2u);
    // Quality sums the squared correlations over the kept axes. Row 0 gives 0.0922 + 0.8003, about
    // 0.8926, which is 1 minus its third-axis share of 0.1074.
    expect_vector(two.rowQualities,
                  {0.8925684154208504, 0.9910823734129619, 0.9998166677467599, 0.999810360680999, 0.9986025032886625},
                  1e-12);
    expect_vector(two.colQualities, {0.9999949045833509, 0.9840158185055758, 0.9832276720264801, 0.9945519863200999},
                  1e-12);
    // No supplementary rows were given, so their outputs stay empty.
    EXPECT_TRUE(two.supRowTotals.empty());
}

double sum(const doubles& v) {
    double s = 0.0;
    for (double x : v) s += x;
    return s;
}
doubles column(const row_matrix& m, std::size_t s) {
    doubles c;
    for (const auto& row : m) c.push_back(row[s]);
    return c;
}
// m must be non-empty, since m[0] sets the width.
row_matrix transpose(const row_matrix& m) {
    row_matrix t(m[0].size(), doubles(m.size()));
    for (std::size_t i = 0; i < m.size(); ++i)
        for (std::size_t j = 0; j < m[0].size(); ++j) t[j][i] = m[i][j];
    return t;
}

struct identity_case {
    const char* name;
    row_matrix table;
};

// Runs the same identities on each table in the instantiation below.
class CorrespIdentities : public ::testing::TestWithParam<identity_case> {};

TEST_P(CorrespIdentities, Hold) {
    const row_matrix& N = GetParam().table;
    // kAll is the number of axes that can carry inertia: 3 for smoke, and 2 for the 3 x 6 and the
    // 4 x 3 tables.
    const std::size_t I = N.size(), J = N[0].size(), kAll = std::min(I, J) - 1;
    const double tol = 1e-11;

    // Supplementary rows: a copy of row 0, three times row 1, and the column totals.
    corresp_outputs base = fit(N, 100);
    // The totals come from a first fit without supplements, so they equal the active margins.
    row_matrix supRows = {N[0], N[1], base.colTotals};
    for (double& x : supRows[1]) x *= 3.0;
    // Columns are built the same way and transposed to one row per table row: column 0, the last
    // column (scaled by 2.5 next), and the row totals.
    row_matrix supCols = transpose({column(N, 0), column(N, J - 1), base.rowTotals});
    for (auto& row : supCols) row[1] *= 2.5;
    // numDim 100 is cut to kAll, as the assertion below checks.
    const corresp_outputs f = fit(N, 100, supRows, supCols);

    double inertia = 0.0;
    for (double w : f.singularValues) inertia += w * w;
    // The squared singular values add up to the total inertia X2 / n.
    EXPECT_NEAR(inertia, f.chiSquare / f.grandTotal, tol);
    ASSERT_EQ(f.rowPrincipalCoords[0].size(), kAll);
    // On each axis, the mass-weighted mean of the principal coordinates is 0 on both sides. The
    // row inertia equals the squared singular value, and each side's contributions sum to 1.
    for (std::size_t s = 0; s < kAll; ++s) {
        double rowCentre = 0.0, colCentre = 0.0, rowInertia = 0.0;
        for (std::size_t i = 0; i < I; ++i) {
            rowCentre += f.rowMasses[i] * f.rowPrincipalCoords[i][s];
            rowInertia += f.rowMasses[i] * f.rowPrincipalCoords[i][s] * f.rowPrincipalCoords[i][s];
        }
        for (std::size_t j = 0; j < J; ++j) colCentre += f.colMasses[j] * f.colPrincipalCoords[j][s];
        EXPECT_NEAR(rowCentre, 0.0, tol);
        EXPECT_NEAR(colCentre, 0.0, tol);
        EXPECT_NEAR(rowInertia, f.singularValues[s] * f.singularValues[s], tol);
        EXPECT_NEAR(sum(column(f.rowContributions, s)), 1.0, tol);
        EXPECT_NEAR(sum(column(f.colContributions, s)), 1.0, tol);
    }
    // The chi-square shares of all rows, and of all columns, each add to 1.
    EXPECT_NEAR(sum(f.rowChiSquareShares), 1.0, tol);
    EXPECT_NEAR(sum(f.colChiSquareShares), 1.0, tol);
    // With every axis kept, each point's squared correlations add up to a quality of 1.
    for (double q : f.rowQualities) EXPECT_NEAR(q, 1.0, tol);
    for (double q : f.colQualities) EXPECT_NEAR(q, 1.0, tol);

    // A supplementary copy (or multiple) of an active point is that point.
    const std::pair<std::size_t, std::size_t> rowCopies[] = {{0, 0}, {1, 1}};
    // sup indexes the supplementary point and act the active one. A scaled copy has the same
    // profile, so the scaling does not move it.
    for (auto [sup, act] : rowCopies) {
        EXPECT_NEAR(f.supRowQualities[sup], f.rowQualities[act], tol);
        for (std::size_t s = 0; s < kAll; ++s) {
            EXPECT_NEAR(f.supRowPrincipalCoords[sup][s], f.rowPrincipalCoords[act][s], tol);
            // Standard coordinates get a 1e-9 bound because they divide the principal coordinate
            // by the singular value, which can be small, like smoke's third at about 0.02.
            EXPECT_NEAR(f.supRowStandardCoords[sup][s], f.rowStandardCoords[act][s], 1e-9);
            EXPECT_NEAR(f.supRowSquaredCorrelations[sup][s], f.rowSquaredCorrelations[act][s], tol);
        }
    }
    // Supplementary column 1 is the last active column scaled by 2.5.
    const std::pair<std::size_t, std::size_t> colCopies[] = {{0, 0}, {1, J - 1}};
    for (auto [sup, act] : colCopies) {
        EXPECT_NEAR(f.supColQualities[sup], f.colQualities[act], tol);
        for (std::size_t s = 0; s < kAll; ++s) {
            EXPECT_NEAR(f.supColPrincipalCoords[sup][s], f.colPrincipalCoords[act][s], tol);
            EXPECT_NEAR(f.supColStandardCoords[sup][s], f.colStandardCoords[act][s], 1e-9);
            EXPECT_NEAR(f.supColSquaredCorrelations[sup][s], f.colSquaredCorrelations[act][s], tol);
        }
    }
    // Profiles equal to the average lie at the centre.
    for (const row_matrix* centre : {&f.supRowSquaredCorrelations, &f.supColSquaredCorrelations}) {
        // The last supplementary point is the margin, whose profile is the average. Its squared
        // correlations must be exactly 1 on the first axis and 0 on the rest.
        const doubles& cor = centre->back();
        for (std::size_t s = 0; s < kAll; ++s) EXPECT_EQ(cor[s], s == 0 ? 1.0 : 0.0);
    }
    for (std::size_t s = 0; s < kAll; ++s) {
        // Its principal coordinates are 0 on every axis.
        EXPECT_NEAR(f.supRowPrincipalCoords[2][s], 0.0, tol);
        EXPECT_NEAR(f.supColPrincipalCoords[2][s], 0.0, tol);
    }
    // Supplementary totals are the scaled sums: 3 times row 1 and 2.5 times the last column.
    EXPECT_NEAR(f.supRowTotals[1], 3.0 * f.rowTotals[1], 1e-9);
    EXPECT_NEAR(f.supColTotals[1], 2.5 * f.colTotals[J - 1], 1e-9);
}

// Three tables of different shapes, one with fractional counts. Each case's name becomes the test
// name suffix.
INSTANTIATE_TEST_SUITE_P(
    Tables, CorrespIdentities,
    ::testing::Values(identity_case{"smoke", smoke},
                      identity_case{"wide", {{12, 3, 7, 9, 1, 4}, {2, 15, 6, 3, 8, 5}, {5, 5, 20, 2, 6, 9}}},
                      identity_case{"fractional", {{1.5, 2.25, 7}, {3, 0.5, 2}, {4.75, 6, 1}, {2, 2, 9.5}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The -7 sentinels show the row outputs are left untouched when no supplementary rows are passed.
// The single supplementary column fills one entry with two axes.
TEST(CorrespFit, SupplementaryOutputsWrittenOnlyWhenGiven) {
    corresp_outputs out;
    out.supRowTotals = {-7.0};
    out.supRowQualities = {-7.0};
    corresp_analysis_fit(smoke, 2, {}, transpose({column(smoke, 1)}), out);
    EXPECT_EQ(out.supRowTotals, doubles{-7.0});
    EXPECT_EQ(out.supRowQualities, doubles{-7.0});
    ASSERT_EQ(out.supColSquaredCorrelations.size(), 1u);
    EXPECT_EQ(out.supColSquaredCorrelations[0].size(), 2u);
}

TEST(CorrespFit, ProportionalRowsLieAtTheCentre) {
    // Every row is a multiple of (1, 2, 3), so every profile equals the average.
    const corresp_outputs f = fit({{2, 4, 6}, {1, 2, 3}, {3, 6, 9}}, 2);
    EXPECT_NEAR(f.chiSquare, 0.0, 1e-12);
    // An X2 of 0 gives a p-value of 1.
    EXPECT_NEAR(f.pValue, 1.0, 1e-12);
    // Points at the centre get squared correlations of exactly (1, 0), the same as the margin
    // points above.
    for (const row_matrix* cor : {&f.rowSquaredCorrelations, &f.colSquaredCorrelations})
        for (const doubles& row : *cor) EXPECT_EQ(row, (doubles{1.0, 0.0}));
}

// Counts of a 30 x 30 table whose X2 (839.3) lies just below df + 2 = 843: the gamma series gives
// up there, and the p-value must still come (reference: scipy.stats.chi2.sf).
TEST(CorrespFit, LargeTableGetsItsPValue) {
    // A 30 x 30 table gives df 29 * 29 = 841.
    row_matrix N(30, doubles(30));
    for (int i = 0; i < 30; ++i)
        for (int j = 0; j < 30; ++j) N[i][j] = (6 + (i * i * 7 + j * 11 + i * j * 3) % 13) * 0.99;
    const corresp_outputs f = fit(N, 2);
    EXPECT_EQ(f.degreesOfFreedom, 841);
    EXPECT_NEAR(f.chiSquare, 839.3048081447178, 1e-9);
    // gammp alone fails for a = 841 / 2 and x = X2 / 2, yet the fit below still returns its
    // p-value.
    EXPECT_EQ(failure_of([&] { gammp(420.5, f.chiSquare * 0.5); }),
              "a too large, ITMAX too small in routine gser\n");
    EXPECT_NEAR(f.pValue, 0.5100134629855919, 1e-10);
}

TEST(CorrespFit, FailuresOfTheTest) {
    const std::string invalid = "Invalid arguments in function gammp()";
    const std::string gcf = "a too large, ITMAX too small in gcf\n";
    const struct {
        row_matrix table;
        std::string message;
    } cases[] = {
        {{{1, 2, 3}}, invalid},                 // one row: df 0
        {{{1}, {2}}, invalid},                  // one column
        {{{-1, -2}, {-3, -1}}, invalid},        // negative X2
        {{{1, 2}, {0, 0}, {3, 1}}, gcf},        // all-zero row: X2 is NaN
        {{{1, 0, 2}, {3, 0, 1}}, gcf},          // all-zero column
    };
    // Each bad table is fitted with two axes. The expected texts are those raised by the gamma
    // routines.
    for (const auto& c : cases) EXPECT_EQ(failure_of([&] { fit(c.table, 2); }), c.message);
}

}  // namespace
