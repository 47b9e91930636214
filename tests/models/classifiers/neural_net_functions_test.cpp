// neural_net and neural_net_from_file: the fit statistics of both objectives worked out in the
// test from the weights the report prints, the report's height and blocks, repeatability of a
// seed, the file twin against the range function, and the messages.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "models/classifiers/neural_network.h"
#include "models/scoring/scoring_functions.h"
#include "tests/addin/range_builder.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/thrown_text.h"

using namespace velquor;

namespace {

// A 1 x 1 matrix holding one default cell, given for each optional argument a test leaves unset.
const CellMatrix none(1, 1);

// A one-cell range holding v.
CellMatrix number(double v) { return range_of({{v}}); }

// A named column of numbers.
CellMatrix column(const std::string& name, const std::vector<double>& values) {
    CellMatrix m(values.size() + 1, 1);
    m(0, 0) = name;
    for (std::size_t i = 0; i < values.size(); ++i) m(i + 1, 0) = values[i];
    return m;
}

CellMatrix table(const std::vector<std::string>& names, const row_matrix& rows) {
    CellMatrix m(rows.size() + 1, names.size());
    for (std::size_t j = 0; j < names.size(); ++j) m(0, j) = names[j];
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < names.size(); ++j) m(i + 1, j) = rows[i][j];
    return m;
}

// Ten rows of x1, x2 with y = 2 + 0.5 x1 - x2 plus a fixed disturbance, and weights 1, 2, 3.
struct ls_data {
    row_matrix x;
    std::vector<double> y, w;
    // x1 = i and x2 = 3i mod 4 (0, 3, 2, 1, ...); the weights cycle through 1, 2, 3. For example,
    // i = 1 gives x2 = 3, y = 2 + 0.5 - 3 - 0.3 = -0.8 and w = 2.
    ls_data() {
        const double e[] = {0.4, -0.3, 0.2, -0.5, 0.1, 0.3, -0.2, 0.45, -0.1, -0.35};
        for (int i = 0; i < 10; ++i) {
            const double x1 = i, x2 = (i * 3) % 4;
            x.push_back({x1, x2});
            y.push_back(2.0 + 0.5 * x1 - x2 + e[i]);
            w.push_back(1.0 + i % 3);
        }
    }
};

// With 1 + |b| in the denominator the gap is near-absolute around zero and relative for large
// values.
double relative_gap(double a, double b) { return std::fabs(a - b) / (1.0 + std::fabs(b)); }

void expect_number(const CellMatrix& r, std::size_t i, std::size_t j, double want) {
    // An ASSERT here ends only this helper, not the calling test.
    ASSERT_TRUE(r(i, j).IsANumber()) << "cell " << i << ", " << j;
    EXPECT_LT(relative_gap(r(i, j).NumericValue(), want), 1e-10) << "cell " << i << ", " << j << ": "
                                                                  << r(i, j).NumericValue() << " vs " << want;
}

struct cell {
    std::size_t row, column;
    CellValue value;
};
// Numbers within rounding, other cells exactly.
void expect_cells(const CellMatrix& r, std::initializer_list<cell> cells) {
    // Numbers are compared within a relative gap of 1e-10; text and empty cells must match
    // exactly.
    for (const cell& c : cells) {
        if (c.value.IsANumber())
            expect_number(r, c.row, c.column, c.value.NumericValue());
        else
            EXPECT_EQ(r(c.row, c.column), c.value) << "cell " << c.row << ", " << c.column;
    }
}

// The epoch block: the rows after "Epoch" up to the first empty cell.
std::size_t epoch_row(const CellMatrix& r) {
    // Returns 0 when the report has no "Epoch" row.
    for (std::size_t i = 0; i < r.RowsInStructure(); ++i)
        if (r(i, 0) == CellValue("Epoch")) return i;
    return 0;
}
std::size_t history_rows(const CellMatrix& r) {
    std::size_t h = 0;
    // Counts the numbered rows under "Epoch" and stops at the first cell that is not a number.
    for (std::size_t i = epoch_row(r) + 1; i < r.RowsInStructure() && r(i, 0).IsANumber(); ++i) ++h;
    return h;
}

// A weighted analysis of variance of predictions, as the report's columns give it.
struct fit {
    // W is the sum of the weights; mean and pred_mean are weighted means of the target and the
    // predictions.
    double W = 0, mean = 0, pred_mean = 0, sst = 0, ssr = 0, sse = 0;
};
fit fit_of(const std::vector<double>& y, const std::vector<double>& yhat, const std::vector<double>& w) {
    fit f;
    for (std::size_t i = 0; i < y.size(); ++i) {
        f.W += w[i];
        f.mean += w[i] * y[i];
        f.pred_mean += w[i] * yhat[i];
    }
    f.mean /= f.W;
    f.pred_mean /= f.W;
    for (std::size_t i = 0; i < y.size(); ++i) {
        f.sst += w[i] * (y[i] - f.mean) * (y[i] - f.mean);
        // The regression sum of squares is taken around the target mean, not the prediction mean.
        f.ssr += w[i] * (yhat[i] - f.mean) * (yhat[i] - f.mean);
        f.sse += w[i] * (y[i] - yhat[i]) * (y[i] - yhat[i]);
    }
    return f;
}

}  // namespace

TEST(NeuralNetFunction, LeastSquaresReportAgreesWithItsPrintedWeights) {
    const ls_data d;
    // Testing rows with the columns swapped and one more column the network does not use.
    const row_matrix test_rows = {{1.0, 9.0, 0.5}, {3.0, 9.0, 2.5}, {0.0, 9.0, 7.0}, {2.0, 9.0, 4.0}};
    const std::vector<double> yt = {1.2, -0.8, 5.1, 1.9};
    // Without hidden layers the network is a single linear layer, trained with weights w for 60
    // epochs and tested with weight 1 on each row.
    const CellMatrix r = neural_net(table({"x1", "x2"}, d.x), column("y", d.y), "LS", none, number(60), none,
                                    column("w", d.w), table({"x2", "z", "x1"}, test_rows), column("yt", yt), none);
    EXPECT_EQ(r(0, 0).StringValue().rfind("neuralNetModel-", 0), 0u);
    const std::size_t H = history_rows(r);
    ASSERT_GE(H, 1u);
    // Worked example: with H = 60 history rows, 22 + 2 + 6 + 60 + 4 = 94 rows.
    ASSERT_EQ(r.RowsInStructure(), 22 + 2 + (2 + 4) + H + 4);  // no hidden layer: one weights block
    ASSERT_EQ(r.ColumnsInStructure(), 6u);

    // The structure and the single weights block.
    expect_cells(r, {{20, 0, "Neural network structure"}, {22, 0, "Input layer"}, {22, 1, 2.0},
                     {23, 0, "Output layer"}, {25, 0, "Weights from input layer to output layer"}, {26, 1, "Node"},
                     {26, 2, 1.0}, {27, 0, "x1"}, {28, 0, "x2"}, {29, 0, "Intercept"}});
    // Column 2 of the weights block holds the single output node's weights for x1 and x2 and its
    // intercept.
    const double w1 = r(27, 2).NumericValue(), w2 = r(28, 2).NumericValue(), b = r(29, 2).NumericValue();
    // 60 IRPROP- epochs bring a linear network close to the least-squares plane.
    EXPECT_NEAR(w1, 0.5, 0.1);
    EXPECT_NEAR(w2, -1.0, 0.2);

    // Training (weights w) and testing (weights 1) statistics from the printed weights.
    std::vector<double> yhat, yhat_t;
    for (const auto& x : d.x) yhat.push_back(b + w1 * x[0] + w2 * x[1]);
    // test_rows[i][2] is x1 and test_rows[i][0] is x2, following the test table's column order.
    for (const auto& x : test_rows) yhat_t.push_back(b + w1 * x[2] + w2 * x[0]);
    const fit T = fit_of(d.y, yhat, d.w), S = fit_of(yt, yhat_t, std::vector<double>(4, 1.0));
    // k = 3 counts the two weights and the intercept; F scales R2 / (1 - R2) by (n - k) / (k - 1)
    // = 7 / 2.
    const double n = 10, k = 3, R2 = 1 - T.sse / T.sst, R2t = 1 - S.sse / S.sst;
    const double F = R2 / (1 - R2) * (n - k) / (k - 1);
    expect_number(r, 5, 1, 10);
    expect_number(r, 5, 2, 4);
    expect_number(r, 6, 1, 2);
    expect_number(r, 6, 2, 2);
    EXPECT_EQ(r(7, 0), CellValue("R-Sqaure"));
    expect_number(r, 7, 1, R2);
    expect_number(r, 7, 2, R2t);
    expect_number(r, 8, 1, 1 - (1 - R2) * (n - 1) / (n - k));
    // The testing adjustment uses the 4 test rows: (4 - 1) / (4 - k).
    expect_number(r, 8, 2, 1 - (1 - R2t) * 3 / (4 - k));
    expect_number(r, 10, 1, std::sqrt(T.sse / (n - k)));
    expect_number(r, 10, 2, std::sqrt(S.sse / (4 - k)));
    expect_number(r, 11, 1, T.mean);
    expect_number(r, 11, 2, S.mean);
    expect_number(r, 12, 1, T.pred_mean);
    expect_number(r, 12, 2, S.pred_mean);
    // The ratio of root mean squared error to mean is checked for training only.
    expect_number(r, 13, 1, std::sqrt(T.sse / (n - k)) / T.mean);
    // The F distribution with 2 numerator degrees of freedom: P(F > f) = (d / (d + 2 f))^(d / 2).
    expect_number(r, 16, 1, 2);
    expect_number(r, 16, 2, T.ssr);
    expect_number(r, 16, 3, T.ssr / 2);
    expect_number(r, 16, 4, F);
    // Seven error degrees of freedom make d = 7, so d / 2 = 3.5.
    expect_number(r, 16, 5, std::pow(7 / (7 + 2 * F), 3.5));
    // The error row has n - k = 7 degrees of freedom and the total row n - 1 = 9.
    expect_number(r, 17, 1, 7);
    expect_number(r, 17, 3, T.sse / 7);
    expect_number(r, 18, 1, 9);
    expect_number(r, 18, 3, T.sst / 9);

    // The best epoch's errors, on the standardised target: SSE / SST for training, and the
    // testing squared error over the training variance SST / W.
    const std::size_t E = epoch_row(r);
    EXPECT_EQ(r(E, 2), CellValue("MSE Testing"));
    for (std::size_t h = 1; h <= H; ++h) {
        expect_number(r, E + h, 0, static_cast<double>(h));
        if (h > 1) {
            // Training error must not rise from one history row to the next.
            EXPECT_LE(r(E + h, 1).NumericValue(), r(E + h - 1, 1).NumericValue());
        }
    }
    // The last history row must match the printed weights. SSE / SST does not depend on the
    // target's scale, so the standardised error can be checked from raw sums.
    expect_number(r, E + H, 1, T.sse / T.sst);
    // The testing mean squared error over 4 rows is divided by the weighted training variance,
    // T.sst / T.W.
    expect_number(r, E + H, 2, S.sse / 4 / (T.sst / T.W));
    EXPECT_EQ(r(r.RowsInStructure() - 1, 0), CellValue("End of output: neural network"));
}

TEST(NeuralNetFunction, MaximumLikelihoodWithTargetsOneAndTwoScoresTheProbabilityOfTwo) {
    const row_matrix x = {{0.1}, {0.5}, {0.9}, {1.3}, {1.7}, {2.1}, {2.5}, {2.9}, {3.3}, {3.7}};
    // Five 1s and five 2s; 2 is the event whose probability the model gives.
    const std::vector<double> y = {1, 1, 2, 1, 1, 2, 1, 2, 2, 2};
    const CellMatrix xr = table({"a"}, x);
    const CellMatrix r = neural_net(xr, column("t", y), "ML", none, number(40), number(5), none, none, none, none);
    const std::size_t H = history_rows(r);
    // The ML report's header is two rows taller than the LS one (24 against 22); one input gives a
    // weights block of 1 + 4 rows.
    ASSERT_EQ(r.RowsInStructure(), 24 + 2 + (1 + 4) + H + 4);
    ASSERT_EQ(r.ColumnsInStructure(), 5u);
    EXPECT_EQ(r(2, 0), CellValue("Model Performance"));
    EXPECT_EQ(r(4, 0), CellValue("t"));
    expect_number(r, 5, 1, 10);
    // Rows 6 and 7 list the target values 2 and 1 with 5 rows each.
    expect_number(r, 6, 0, 2);
    expect_number(r, 6, 1, 5);
    expect_number(r, 7, 0, 1);
    expect_number(r, 7, 1, 5);
    expect_number(r, 8, 1, 1);

    // The printed weights give the probability of 2 as the logistic of the output sum.
    EXPECT_EQ(r(22, 0), CellValue("Neural network structure"));
    EXPECT_EQ(r(27, 0), CellValue("Weights from input layer to output layer"));
    // With one input, the weight sits on row 29 and the intercept on row 30.
    const double w = r(29, 2).NumericValue(), b = r(30, 2).NumericValue();
    EXPECT_GT(w, 0.0);
    std::vector<double> p;
    double ll1 = 0, mse = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        const double a = b + w * x[i][0];
        // Keeping |a| below 10 keeps p away from 0 and 1, so both logs stay finite.
        ASSERT_LT(std::fabs(a), 10.0);
        p.push_back(1 / (1 + std::exp(-a)));
        const double event = y[i] == 2 ? 1.0 : 0.0;
        ll1 += event * std::log(p[i]) + (1 - event) * std::log(1 - p[i]);
        // On the -1/+1 coding each squared error is (2(event - p))².
        mse += std::pow((2 * event - 1) - (2 * p[i] - 1), 2) / 10;
    }
    const CellMatrix scored = model_score(r(0, 0).StringValue(), xr);
    // Scoring the training rows must give exactly the probabilities worked out from the printed
    // weights.
    for (std::size_t i = 0; i < x.size(); ++i) EXPECT_NEAR(scored(i + 1, 0).NumericValue(), p[i], 1e-12) << i;

    // The null log-likelihood: half the rows are 2s, so p = 0.5 on all 10 rows.
    const double ll0 = 10 * std::log(0.5);
    expect_number(r, 11, 1, 2 - 2 * ll0);
    // The fitted model has two parameters (the weight and the intercept), hence 4 - 2 ll1; the
    // null model with one gives 2 - 2 ll0.
    expect_number(r, 11, 2, 4 - 2 * ll1);
    // Two parameters times ln 10 for 10 rows.
    expect_number(r, 12, 2, 2 * std::log(10.0) - 2 * ll1);
    expect_number(r, 13, 2, -2 * ll1);
    // A likelihood-ratio R² over the 10 rows: 1 - exp(2 (ll0 - ll1) / n).
    expect_number(r, 14, 2, 1 - std::exp(2 * (ll0 - ll1) / 10));
    // Training error on the -1 / +1 coding at the best epoch.
    expect_number(r, epoch_row(r) + H, 1, mse);
}

TEST(NeuralNetFunction, ReportHeightAndBlocks) {
    const ls_data d;
    const CellMatrix x = table({"x1", "x2"}, d.x), y = column("y", d.y);
    std::vector<double> binary;
    for (double v : d.y) binary.push_back(v > 2.0 ? 1.0 : 0.0);
    struct Case {
        std::string model;
        CellMatrix hidden;
        std::size_t rows, columns;
    } cases[] = {
        // One epoch: one history row. p = 2 inputs.
        {"LS", number(3), 22 + 3 + (2 + 4) + (3 + 4) + 1 + 4, 6},
        {"LS", range_of({{3.0, 2.9}}), 22 + 4 + (2 + 4) + (3 + 4) + (2 + 4) + 1 + 4, 6},
        {"LS", range_of({{7.0}}), 22 + 3 + (2 + 4) + (7 + 4) + 1 + 4, 9},
        {"ML", none, 24 + 2 + (2 + 4) + 1 + 4, 5},
        {"ML", range_of({{1.0}, {4.0}}), 24 + 4 + (2 + 4) + (1 + 4) + (4 + 4) + 1 + 4, 6},
    };
    for (const Case& c : cases) {
        // ML needs two classes, so it gets y split at 2.
        const CellMatrix r = neural_net(x, c.model == "LS" ? y : column("y", binary), c.model, c.hidden, number(1),
                                        none, none, none, none, none);
        EXPECT_EQ(r.RowsInStructure(), c.rows) << c.model << " " << c.columns;
        EXPECT_EQ(r.ColumnsInStructure(), c.columns) << c.model << " " << c.columns;
        EXPECT_EQ(r(r.RowsInStructure() - 1, 0), CellValue("End of output: neural network"));
    }

    // Hidden sizes 3 and 2.9 give layers of 3 and 2 units, named in the blocks.
    const CellMatrix r = neural_net(x, y, "LS", range_of({{3.0, 2.9}}), number(1), none, none, none, none, none);
    // The blocks run input to hidden 1, hidden 1 to hidden 2, hidden 2 to output, each closing
    // with an Intercept row, and "Epoch" follows on row 46.
    expect_cells(r, {{23, 0, "Hidden layer 1"}, {23, 1, 3.0}, {24, 0, "Hidden layer 2"}, {24, 1, 2.0}, {25, 1, 1.0},
                     {27, 0, "Weights from input layer to hidden layer 1"}, {28, 4, 3.0}, {31, 0, "Intercept"},
                     {33, 0, "Weights from hidden layer 1 to hidden layer 2"}, {35, 0, "Hidden layer 1"},
                     {37, 1, 3.0}, {38, 0, "Intercept"}, {40, 0, "Weights from hidden layer 2 to output layer"},
                     {42, 0, "Hidden layer 2"}, {44, 0, "Intercept"}, {46, 0, "Epoch"}});
}

// A hidden layer wider than the sheet is refused before its report is made (a layer of 20000
// units took minutes and 15 GB to be refused once made). Laid out as above: one epoch, p = 2.
TEST(NeuralNetFunction, AReportWiderThanTheSheetIsRefusedBeforeItIsMade) {
    const ls_data d;
    const CellMatrix x = table({"x1", "x2"}, d.x), y = column("y", d.y);
    // 16383 units make a layer block of 16383 + 4 rows, 16423 rows in all, and 16385 columns, one
    // more than the sheet's 16384.
    const std::size_t rows = 22 + 3 + (2 + 4) + (16383 + 4) + 1 + 4;
    EXPECT_EQ(thrown_text([&] { neural_net(x, y, "LS", number(16383), number(1), none, none, none, none, none); }),
              "The result has " + std::to_string(rows) +
                  " rows and 16385 columns, more than Excel's sheet holds (1048576 rows, 16384 columns)");
}

TEST(NeuralNetFunction, SameSeedSameReportAndANewModel) {
    const ls_data d;
    const CellMatrix x = table({"x1", "x2"}, d.x), y = column("y", d.y);
    // Seed 0 is tested too, as a seed like any other.
    for (double seed : {0.0, 12345.0}) {
        const CellMatrix a = neural_net(x, y, "LS", number(2), number(5), number(seed), none, none, none, none);
        const CellMatrix b = neural_net(x, y, "LS", number(2), number(5), number(seed), none, none, none, none);
        // Each call makes a new model with its own handle, so only row 0 differs.
        EXPECT_NE(a(0, 0), b(0, 0));
        ASSERT_EQ(a.RowsInStructure(), b.RowsInStructure());
        // Every cell below the handle row must match.
        for (std::size_t i = 1; i < a.RowsInStructure(); ++i)
            for (std::size_t j = 0; j < a.ColumnsInStructure(); ++j) EXPECT_EQ(a(i, j), b(i, j)) << i << " " << j;
    }
}

TEST(NeuralNetFunction, FileTwinMatchesTheRangeFunction) {
    const ls_data d;
    scratch_folder folder;
    // Columns in another order, a weight column and a line with a missing value, which is left out.
    std::string train = "w;y;x2;x1\n", test = "x1;x2;y\n";
    for (std::size_t i = 0; i < d.x.size(); ++i)
        train += std::to_string(d.w[i]) + ";" + std::to_string(d.y[i]) + ";" + std::to_string(d.x[i][1]) + ";" +
                 std::to_string(d.x[i][0]) + "\n";
    // This line has no x2, so it must be dropped; otherwise the report would count 11 rows.
    train += "1;2;;3\n";
    const row_matrix test_rows = {{1.0, 0.5}, {3.0, 2.5}, {0.0, 7.0}};
    const std::vector<double> yt = {1.2, -0.8, 5.1};
    for (std::size_t i = 0; i < 3; ++i)
        test += std::to_string(test_rows[i][0]) + ";" + std::to_string(test_rows[i][1]) + ";" +
                std::to_string(yt[i]) + "\n";
    const std::string train_file = folder.write("train.csv", train), test_file = folder.write("test.csv", test);
    // The file's numbers as written, for the range function.
    row_matrix x;
    std::vector<double> y, w;
    for (std::size_t i = 0; i < d.x.size(); ++i) {
        // to_string writes six decimals, so the range function gets the same rounded numbers the
        // file holds.
        x.push_back({std::stod(std::to_string(d.x[i][0])), std::stod(std::to_string(d.x[i][1]))});
        y.push_back(std::stod(std::to_string(d.y[i])));
        w.push_back(std::stod(std::to_string(d.w[i])));
    }
    const CellMatrix names = range_of({{"x1", "x2"}}), semicolon = range_of({{";"}});

    auto same_after_handle = [](const CellMatrix& a, const CellMatrix& b) {
        // An ASSERT here leaves only the lambda; the cell comparison below is skipped when the
        // sizes differ.
        ASSERT_EQ(a.RowsInStructure(), b.RowsInStructure());
        ASSERT_EQ(a.ColumnsInStructure(), b.ColumnsInStructure());
        for (std::size_t i = 1; i < a.RowsInStructure(); ++i)
            for (std::size_t j = 0; j < a.ColumnsInStructure(); ++j) EXPECT_EQ(a(i, j), b(i, j)) << i << " " << j;
    };
    // With a testing file (testing weights 1 on both sides).
    const CellMatrix from_file =
        neural_net_from_file(train_file, names, range_of({{"y"}}), "LS", number(2), number(8), none,
                             range_of({{"w"}}), test_file, range_of({{"x2"}, {"x1"}}), range_of({{"y"}}), none,
                             semicolon);
    const CellMatrix from_ranges =
        neural_net(table({"x1", "x2"}, x), column("y", y), "LS", number(2), number(8), none, column("w", w),
                   table({"x1", "x2"}, test_rows), column("y", yt), none);
    same_after_handle(from_file, from_ranges);

    // Without one the file twin tests on the training rows with their own weights, so both
    // columns agree; the range function would test with weights 1.
    const CellMatrix own = neural_net_from_file(train_file, names, range_of({{"y"}}), "LS", none, number(8), none,
                                                range_of({{"w"}}), "", none, none, none, semicolon);
    // Rows 5 to 13 of the training and testing columns agree because both use the training rows
    // and weights.
    for (std::size_t i = 5; i <= 13; ++i) EXPECT_EQ(own(i, 1), own(i, 2)) << i;
    const CellMatrix ranges = neural_net(table({"x1", "x2"}, x), column("y", y), "LS", none, number(8), none,
                                         column("w", w), none, none, none);
    // The range function tests with weights 1, so its testing R² differs from the weighted
    // training one.
    EXPECT_NE(ranges(7, 1), ranges(7, 2));
}

TEST(NeuralNetFunction, Messages) {
    const ls_data d;
    const CellMatrix x = table({"x1", "x2"}, d.x), y = column("y", d.y);
    std::vector<double> binary, three, four;
    for (int i = 0; i < 10; ++i) {
        // binary holds two values, 1 and 5; three and four hold 0 to 2 and 0 to 3.
        binary.push_back(i % 2 ? 5.0 : 1.0);
        three.push_back(i % 3);
        four.push_back(i % 4);
    }
    const CellMatrix yb = column("y", binary), y3 = column("y", three), y4 = column("y", four);
    const std::string hidden = "The number of nodes in each hidden layer must be a positive integer";
    const std::string test_counts =
        "The numbers of observations in input data xTest, yTest, and weightTest must be the same";
    const std::string epochs = "Input epochs must be a positive integer";
    struct Case {
        std::string model;
        CellMatrix x, y, hidden, epochs, seed, xTest, yTest, weightTest;
        std::string message;
    } cases[] = {
        {"LS", x, column("y", {1, 2, 3}), none, none, none, none, none, none,
         "The numbers of observations in input data X, Y, and weight must be the same"},
        {"LS", range_of({{"x1"}, {"a"}, {E}}), range_of({{"y"}, {1.0}, {2.0}}), none, none, none, none, none, none,
         "Input data x is empty"},
        {"LS", x, y, none, none, none, none, column("yt", {1, 2}), column("wt", {1}), test_counts},
        {"LS", x, y, none, none, none, none, column("yt", {1, 2}), none, test_counts},
        {"LS", x, y, none, none, none, table({"x1", "x2"}, {{1, 2}}), column("yt", {1, 2}), none, test_counts},
        {"LS", x, y, none, none, none, table({"x1", "z"}, {{1, 2}}), column("yt", {1}), none,
         "Error: cannot find the variable (x2) in data set"},
        {"LS", x, y, number(0.5), none, none, none, none, none, hidden},
        {"LS", x, y, range_of({{2.0, -1.0}}), none, none, none, none, none, hidden},
        {"LS", x, y, range_of({{2.0, "two"}}), none, none, none, none, none, hidden},
        {"LS", x, y, number(1e300), none, none, none, none, none, hidden},
        {"LS", x, y, none, number(0), none, none, none, none, epochs},
        {"LS", x, y, none, number(-1), none, none, none, none, epochs},
        {"LS", x, y, none, range_of({{"many"}}), none, none, none, none, epochs},
        {"LS", x, y, none, none, number(3e9), none, none, none, "Input seed must be an integer"},
        {"LS", x, y, none, none, range_of({{"s"}}), none, none, none, "Input seed must be an integer"},
        {"ls", x, y, none, none, none, none, none, none,
         "Only LS (least squares) or ML (maximum likelihood) objective function allowed in neural net"},
        // The testing target is checked first.
        {"ML", x, yb, none, none, none, none, y3, none, "Variable have 3 categories. It must be binary"},
        {"ML", x, y3, none, none, none, none, y4, none, "Variable have 4 categories. It must be binary"},
        {"ML", x, y3, none, none, none, none, yb, none, "Variable have 3 categories. It must be binary"},
    };
    // Every case gets its own message through thrown_text; testing weights are passed only where a
    // case sets them.
    for (const Case& c : cases)
        EXPECT_EQ(thrown_text([&] {
                      neural_net(c.x, c.y, c.model, c.hidden, c.epochs, c.seed, none, c.xTest, c.yTest, c.weightTest);
                  }),
                  c.message);
}

TEST(NeuralNetFunction, FileMessages) {
    scratch_folder folder;
    // Each line of gaps.csv lacks a value, so every row is dropped and x comes out empty.
    const std::string data = folder.write("d.csv", "a,b,y\n1,2,3\n2,1,5\n3,3,4\n");
    const std::string gaps = folder.write("gaps.csv", "a,b,y\n1,,3\n2,1,\n");
    const CellMatrix xn = range_of({{"a", "b"}}), yn = range_of({{"y"}});
    struct Case {
        std::string file;
        CellMatrix hidden, epochs;
        std::string test_file;
        CellMatrix xTestNames, yTestName;
        std::string message;
    } cases[] = {
        {data, none, none, data, none, yn, "Test file is specified, but xTestNames is missing"},
        {data, none, none, data, xn, none, "Test file is specified, but yTestName is missing"},
        {data, none, none, "", xn, none, "xTestNames or yTestName is specified, but test file is missing"},
        {data, none, none, "", none, yn, "xTestNames or yTestName is specified, but test file is missing"},
        {gaps, none, none, "", none, none, "Input data x is empty"},
        {data, number(0), none, "", none, none, "The number of nodes in each hidden layer must be a positive integer"},
        {data, range_of({{"x"}}), none, "", none, none,
         "The number of nodes in each hidden layer must be a positive integer"},
        {data, none, number(0.5), "", none, none, "Input epochs must be a positive integer"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(thrown_text([&] {
                      neural_net_from_file(c.file, xn, yn, "LS", c.hidden, c.epochs, none, none, c.test_file,
                                           c.xTestNames, c.yTestName, none, none);
                  }),
                  c.message);
}
