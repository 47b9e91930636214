// k-means against a replay written here: the Windows runtime's rand formula for the start, then
// plain Lloyd passes. Edge cases of the cluster count, the mended far-away record, and the file
// variant. The kernel's distance bounds against the plain passes they replaced, bit for bit.
#include "multivariate/kmeans/k_means.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "multivariate/kmeans/k_means_cluster.h"
#include "tests/addin/range_builder.h"
#include "tests/multivariate/kmeans/k_means_plain.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace {

// An empty one-cell range, passed wherever the call should take an argument's default.
const CellMatrix left_out(1, 1);
double num(const CellMatrix& m, std::size_t r, std::size_t c) { return m(r, c).NumericValue(); }

// Twelve records of two values, used by the replay, layout and file tests.
const row_matrix records = {{1, 2},  {2, 1},  {8, 9},  {9, 8}, {1, 1},  {20, 0},
                            {21, 1}, {8, 8},  {2, 2},  {19, 1}, {0, 5}, {10, 10}};

// Builds the input range: a header row naming the variables u and v, then one row per record; only
// the first two values of each record are copied.
CellMatrix table_of(const row_matrix& X) {
    CellMatrix t(X.size() + 1, 2);
    t(0, 0) = "u";
    t(0, 1) = "v";
    for (std::size_t i = 0; i < X.size(); ++i)
        for (int j = 0; j < 2; ++j) t(i + 1, j) = X[i][j];
    return t;
}

struct replay_result {
    std::vector<int> assignment, count;
    row_matrix centroid;
};
// Replays the clustering for two variables with its own copy of the generator. The state update
// and the draw taken from bits 16 to 30 give a value from 0 to 32767, which is mapped to a cluster
// as in the kernel. Each loop first recomputes the centroids, an empty cluster going to 0, 0. It
// then reassigns every record to its nearest centroid, the strict < keeping the lowest index on
// ties, and returns once no record moves.
replay_result replay(const row_matrix& X, int k, std::uint32_t seed) {
    const int n = static_cast<int>(X.size());
    replay_result r{std::vector<int>(n), std::vector<int>(k, 0), row_matrix(k, std::vector<double>(2, 0.0))};
    std::uint32_t state = seed;
    for (int i = 0; i < n; ++i) {
        int c = i;
        if (i >= k) {
            state = state * 214013u + 2531011u;
            const int draw = static_cast<int>((state >> 16) & 0x7FFF);
            c = static_cast<int>((draw + 1.0) / 32769.0 * n) % k;
        }
        r.assignment[i] = c;
    }
    for (;;) {
        row_matrix sum(k, std::vector<double>(2, 0.0));
        std::vector<int> members(k, 0);
        for (int i = 0; i < n; ++i) {
            ++members[r.assignment[i]];
            for (int j = 0; j < 2; ++j) sum[r.assignment[i]][j] += X[i][j];
        }
        for (int c = 0; c < k; ++c)
            for (int j = 0; j < 2; ++j) r.centroid[c][j] = members[c] ? sum[c][j] / members[c] : 0.0;
        bool changed = false;
        std::fill(r.count.begin(), r.count.end(), 0);
        for (int i = 0; i < n; ++i) {
            double best = 9.99e99;
            int at = -1;
            for (int c = 0; c < k; ++c) {
                const double d = std::pow(X[i][0] - r.centroid[c][0], 2) + std::pow(X[i][1] - r.centroid[c][1], 2);
                if (d < best) best = d, at = c;
            }
            if (at != r.assignment[i]) changed = true;
            r.assignment[i] = at;
            ++r.count[at];
        }
        if (!changed) return r;
    }
}

// Report rows read here, for k = 3: cluster rows 3 to 5 hold the count and centroid, and rows 8 to
// 10 hold the total, within and between variance, with within / total beside it. The assignments
// start at row 14, with the cluster number and record number counted from 1, then the record's
// values. With n = 12 that makes 28 rows, and the last, row 27, closes the report.
TEST(KMeans, FollowsTheReplay) {
    for (std::uint32_t seed : {100u, 7u, 12345u}) {
        const replay_result expected = replay(records, 3, seed);
        const CellMatrix r = k_means(table_of(records), range_of({{3.0}}), range_of({{double(seed)}}),
                                     range_of({{1.0}}));
        const std::size_t n = records.size();
        ASSERT_EQ(r.RowsInStructure(), n + 3 + 13);
        ASSERT_EQ(r.ColumnsInStructure(), 4u);
        double total = 0.0, within = 0.0, mean[2] = {0, 0};
        // The mean is built by adding x / n per record, so the variance rows are checked only to a
        // tolerance.
        for (const auto& x : records) mean[0] += x[0] / n, mean[1] += x[1] / n;
        for (std::size_t i = 0; i < n; ++i) {
            EXPECT_EQ(num(r, 14 + i, 0), expected.assignment[i] + 1.0) << seed << " record " << i;
            EXPECT_EQ(num(r, 14 + i, 1), i + 1.0);
            EXPECT_EQ(num(r, 14 + i, 3), records[i][1]);
            for (int j = 0; j < 2; ++j) {
                total += std::pow(records[i][j] - mean[j], 2);
                within += std::pow(records[i][j] - expected.centroid[expected.assignment[i]][j], 2);
            }
        }
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(num(r, 3 + c, 1), expected.count[c]);
            EXPECT_NEAR(num(r, 3 + c, 2), expected.centroid[c][0], 1e-13);
            EXPECT_NEAR(num(r, 3 + c, 3), expected.centroid[c][1], 1e-13);
        }
        EXPECT_NEAR(num(r, 8, 1), total / n, 1e-12);
        EXPECT_NEAR(num(r, 9, 1), within / n, 1e-12);
        EXPECT_NEAR(num(r, 10, 1), (total - within) / n, 1e-12);
        EXPECT_NEAR(num(r, 9, 2), within / total, 1e-13);
        EXPECT_EQ(r(27, 0), CellValue("End of output: k_means"));
    }
}

TEST(KMeans, ReportLayoutWithoutAssignments) {
    const CellMatrix r = k_means(table_of(records), range_of({{2.9}}), left_out, left_out);  // 2.9 reads as 2
    // Without assignments the report has k + 10 rows, here 12; "#" marks a numeric cell, the
    // cluster numbers in rows 3 and 4.
    ASSERT_EQ(r.RowsInStructure(), 12u);
    const char* column0[] = {"k_means clustering", "", "Cluster", "#", "#", "", "Variance decomposition", "Total",
                             "Within classes", "Between classes", "", "End of output: k_means"};
    for (std::size_t i = 0; i < 12; ++i) {
        const CellValue& cell = r(i, 0);
        const std::string seen = cell.IsAString() ? cell.StringValue() : cell.IsEmpty() ? "" : "#";
        EXPECT_EQ(seen, column0[i]) << i;
    }
    EXPECT_EQ(r(2, 2), CellValue("u"));
    EXPECT_EQ(r(6, 2), CellValue("Percent of total variance"));
    // The total's share of the total variance is 1.
    EXPECT_EQ(num(r, 7, 2), 1.0);
    // The default seed is 100.
    EXPECT_EQ(num(r, 3, 1), replay(records, 2, 100).count[0]);
}

TEST(KMeans, ClusterCountEdges) {
    const row_matrix three = {{1, 1}, {4, 5}, {9, 0}};
    // With one cluster all three records fall in it, so between, in row 8, is 0 both in value and
    // in share.
    const CellMatrix one = k_means(table_of(three), range_of({{1.0}}), left_out, left_out);
    EXPECT_EQ(num(one, 3, 1), 3.0);
    EXPECT_DOUBLE_EQ(num(one, 7, 1), num(one, 6, 1));  // within equals total
    EXPECT_EQ(num(one, 8, 1), 0.0);
    EXPECT_EQ(num(one, 8, 2), 0.0);

    // At k = n each record seeds its own cluster and stays there, so every count is 1 and within
    // is 0.
    const CellMatrix all = k_means(table_of(three), range_of({{3.0}}), left_out, left_out);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(num(all, 3 + c, 1), 1.0);
    EXPECT_EQ(num(all, 9, 1), 0.0);  // within

    // Two identical records at k = n: both go to the lower cluster, the other moves to the origin.
    const k_means_result twins = k_means_cluster(3, {{5, 5}, {5, 5}, {1, 9}}, 100);
    // Records 0 and 1 start in clusters 0 and 1 with the same centroid, (5, 5). The tie sends
    // record 1 to cluster 0, cluster 1 empties, and (1, 9) stays in cluster 2 at distance 0.
    EXPECT_EQ(twins.counts, (std::vector<std::size_t>{2, 0, 1}));
    EXPECT_EQ(twins.centroids[1], (std::vector<double>{0.0, 0.0}));
    EXPECT_EQ(twins.assignments, (std::vector<std::size_t>{0, 0, 2}));

    const struct {
        CellMatrix clusters, show;
        std::string message;
    } cases[] = {
        {range_of({{4.0}}), left_out, "The number of clusters cannot be more than the number of data points"},
        {range_of({{0.0}}), left_out, "numClusters must be a positive integer"},
        {left_out, left_out, "numClusters must be a positive integer"},
        {range_of({{2.0}}), range_of({{2.0}}), "Input showAssignments must be either 1 or 0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(failure_of([&] { k_means(table_of(three), c.clusters, left_out, c.show); }), c.message);
    // A seed that is not a number is refused, and so is a table with a header but no records.
    EXPECT_EQ(failure_of([&] { k_means(table_of(three), range_of({{1.0}}), range_of({{"x"}}), left_out); }),
              "seed must be an integer");
    EXPECT_EQ(failure_of([&] { k_means(range_of({{"u", "v"}}), range_of({{1.0}}), left_out, left_out); }),
              "Input data table is empty");
}

// k + 10 rows, or n + k + 13 with the assignments: a report larger than the sheet is refused
// before the clustering, unless the clustering refuses more clusters than records first.
TEST(KMeans, RefusesAReportLargerThanTheSheet) {
    // 1048563 records of one variable with k = 1 and the assignments shown give 1048563 + 1 + 13 =
    // 1048577 rows and 3 columns, one row beyond the sheet.
    row_matrix X(1048563);
    for (std::size_t i = 0; i < X.size(); ++i) X[i] = {static_cast<double>(i % 10)};
    const std::vector<std::string> names = {"u"};
    EXPECT_EQ(failure_of([&] { k_means_report(names, X, range_of({{1.0}}), left_out, range_of({{1.0}})); }),
              "The result has 1048577 rows and 3 columns, more than Excel's sheet holds (1048576 rows, 16384 columns)");
    EXPECT_EQ(failure_of([&] { k_means_report(names, X, range_of({{2000000000.0}}), left_out, left_out); }),
              "The number of clusters cannot be more than the number of data points");
}

TEST(KMeans, FarRecordsStillGetTheirNearestCluster) {
    // 0 and 1e60 lie 2.5e119 from their mean, beyond the 9.99e99 start of the running minimum.
    const k_means_result r = k_means_cluster(1, {{0.0}, {1e60}}, 100);
    // With one cluster the centroid is the mean, 5e59, and both records must still be assigned to
    // it.
    EXPECT_EQ(r.counts, (std::vector<std::size_t>{2}));
    EXPECT_EQ(r.assignments, (std::vector<std::size_t>{0, 0}));
    EXPECT_DOUBLE_EQ(r.centroids[0][0], 5e59);

    double scratch[3];
    const double big = std::ldexp(1.0, 200), nan = std::numeric_limits<double>::quiet_NaN();
    const double centroids[] = {big, 3 * big, -big};
    const double x = 2.5 * big;
    // 2.5 big lies 1.5 big, 0.5 big and 3.5 big from the three centroids; the squares, near 2^400,
    // stay finite, so centroid 1 wins.
    EXPECT_EQ(nearest_centroid(&x, centroids, 3, 1, scratch), 1u);
    const double tie = 2 * big;  // exactly as far from the first two
    // The squared distances to centroids 0 and 1 both equal big^2, so the lower index is taken.
    EXPECT_EQ(nearest_centroid(&tie, centroids, 3, 1, scratch), 0u);
    // A NaN record gives NaN for every distance, and cluster 0 is expected.
    EXPECT_EQ(nearest_centroid(&nan, centroids, 3, 1, scratch), 0u);
    const double with_nan[] = {nan, 7.0, 5.0};
    const double six = 6.0;
    // The NaN centroid is passed over; 7 and 5 both lie 1 from 6, so the tie goes to centroid 1.
    EXPECT_EQ(nearest_centroid(&six, with_nan, 3, 1, scratch), 1u);
}

// Compares representations, so 0.0 and -0.0 differ, and a NaN matches only a NaN with the same
// bits.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// n records of p values, value(i, j) each, from a fixed linear congruential stream.
row_matrix generate(std::size_t n, std::size_t p,
                    const std::function<double(std::size_t, std::size_t, double)>& value) {
    // The stream restarts from 77 on every call; u is the top 24 bits of the state over 2^24, so
    // it lies in [0, 1).
    std::uint32_t state = 77;
    row_matrix X(n, std::vector<double>(p));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < p; ++j) {
            state = state * 1664525u + 1013904223u;
            X[i][j] = value(i, j, static_cast<double>(state >> 8) / 16777216.0);
        }
    return X;
}

// For every case, k and seed, the bounded kernel must match the plain passes in pass count,
// assignments and counts, and in the exact bits of the centroids, total and within. seeds defaults
// to {100, 3}, and a case that lists its own replaces it.
TEST(KMeans, BoundsChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* name;
        row_matrix X;
        std::vector<std::size_t> ks;
        std::vector<std::uint32_t> seeds = {100, 3};
    } cases[] = {
        {"separated",
         generate(600, 3, [](std::size_t i, std::size_t j, double u) { return 40.0 * ((i * 7 + j) % 5) + u; }),
         {5, 8, 1}},
        // Bounds taken at face value, without room for rounding, keep a record in the wrong cluster ...
        {"thirds", {{2}, {1}, {1 / 3.0}, {5 / 3.0}, {4 / 3.0}, {1 / 3.0}, {2}, {4 / 3.0}, {0}, {0}}, {2}, {999}},
        // ... and so do bounds without room for squares that underflow.
        {"subnormal squares",
         generate(10, 1, [](std::size_t i, std::size_t, double) { return 1e-162 * ("1515334422"[i] - '0' + 0.3); }),
         {3}, {655}},
        {"overlapping", generate(500, 2, [](std::size_t, std::size_t, double u) { return u; }), {7, 20}},
        // Small integers: many records and centroids at exactly equal distances, duplicates, and
        // clusters that empty and move to the origin.
        {"duplicates and ties", generate(400, 2, [](std::size_t, std::size_t, double u) { return std::floor(3 * u); }),
         {4, 6, 9}},
        {"ties far from the origin",
         generate(300, 2, [](std::size_t, std::size_t, double u) { return 1e6 + std::floor(5 * u) / 3.0; }), {3, 10}},
        {"every record its own cluster",
         generate(40, 4, [](std::size_t, std::size_t, double u) { return std::floor(4 * u); }), {40}},
        {"many variables", generate(200, 25, [](std::size_t i, std::size_t, double u) { return (i % 3) + 0.8 * u; }),
         {1, 3, 6}},
        // Squares of the differences underflow to subnormals or to zero.
        {"tiny", generate(300, 2, [](std::size_t i, std::size_t, double u) { return 1e-155 * ((i % 4) + u); }), {4}},
        {"tinier", generate(300, 2, [](std::size_t i, std::size_t, double u) { return 1e-200 * ((i % 4) + u); }), {4}},
        // Squared distances that overflow, and a missing value: the plain passes throughout.
        {"huge", generate(300, 2, [](std::size_t i, std::size_t, double u) { return 1e200 * ((i % 4) + u); }), {4}},
        {"nan", generate(300, 2, [nan](std::size_t i, std::size_t, double u) { return i == 17 ? nan : (i % 4) + u; }),
         {4}},
    };
    for (const auto& c : cases)
        for (std::size_t k : c.ks)
            for (std::uint32_t seed : c.seeds) {
                // Names the case, k and seed in every failure.
                SCOPED_TRACE(std::string(c.name) + ", k = " + std::to_string(k) + ", seed " + std::to_string(seed));
                const k_means_result expected = k_means_plain::cluster(k, c.X, seed);
                const k_means_result r = k_means_cluster(k, c.X, seed);
                EXPECT_EQ(r.passes, expected.passes);
                EXPECT_EQ(r.assignments, expected.assignments);
                EXPECT_EQ(r.counts, expected.counts);
                for (std::size_t g = 0; g < k; ++g)
                    for (std::size_t j = 0; j < c.X[0].size(); ++j)
                        EXPECT_TRUE(same_bits(r.centroids[g][j], expected.centroids[g][j])) << g << ", " << j;
                EXPECT_TRUE(same_bits(r.total, expected.total));
                EXPECT_TRUE(same_bits(r.within, expected.within));
            }
}

// The same records are written as a semicolon-separated file with an extra id column, and u and v
// are picked by name. With seed 7 and the assignments shown, every cell must equal the report
// built from the range. std::to_string writes the values with six decimals, which are exact for
// these integers.
TEST(KMeans, FileVariantGivesTheSameReport) {
    scratch_folder folder;
    std::string text = "id;u;v\n";
    for (std::size_t i = 0; i < records.size(); ++i)
        text += std::to_string(i) + ";" + std::to_string(records[i][0]) + ";" + std::to_string(records[i][1]) + "\n";
    const std::string file = folder.write("records.csv", text);
    const CellMatrix from_file = k_means_from_file(file, range_of({{"u", "v"}}), range_of({{3.0}}),
                                                   range_of({{7.0}}), range_of({{";"}}), range_of({{1.0}}));
    const CellMatrix from_range = k_means(table_of(records), range_of({{3.0}}), range_of({{7.0}}), range_of({{1.0}}));
    ASSERT_EQ(from_file.RowsInStructure(), from_range.RowsInStructure());
    ASSERT_EQ(from_file.ColumnsInStructure(), from_range.ColumnsInStructure());
    for (std::size_t i = 0; i < from_file.RowsInStructure(); ++i)
        for (std::size_t j = 0; j < from_file.ColumnsInStructure(); ++j) EXPECT_EQ(from_file(i, j), from_range(i, j));
}

}  // namespace
