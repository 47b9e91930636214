// svm and svm_from_file through the model cache and the scoring road: fits checked against
// the data they were built from, the report's layout for every kernel, scaling, seeds, the
// argument checks in order, and the working files (names of runs in one second, files placed
// in advance, long and dash-led directories, directories named as typed, parameters at full
// precision, the data and prediction files gone once read, after a failure too).
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cell_tables.h"
#include "core/error.h"
#include "core/row_matrix.h"
#include "models/classifiers/svm/svm_model.h"
#include "models/classifiers/svm/svm_training.h"
#include "models/eval/xyw_inputs.h"
#include "models/scoring/scoring_functions.h"
#include "tests/addin/range_builder.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace velquor {
// Declared here so the tests call the worksheet entry points directly, each argument a CellMatrix.
CellMatrix svm(const CellMatrix& directory, const CellMatrix& x, const CellMatrix& y, const CellMatrix& svmType,
               const CellMatrix& kernelType, const CellMatrix& C, const CellMatrix& epsilon, const CellMatrix& degree,
               const CellMatrix& gamma, const CellMatrix& coef0, const CellMatrix& seed, const CellMatrix& doScaling);
CellMatrix svm_from_file(const CellMatrix& directory, const std::string& filename, const CellMatrix& xNames,
                         const CellMatrix& yName, const CellMatrix& svmType, const CellMatrix& kernelType,
                         const CellMatrix& C, const CellMatrix& epsilon, const CellMatrix& degree,
                         const CellMatrix& gamma, const CellMatrix& coef0, const CellMatrix& seed,
                         const CellMatrix& doScaling, const CellMatrix& delimiter);
}  // namespace velquor

namespace {

// Wraps one value as a 1 × 1 range; a default CellValue gives an empty cell, which the entry
// points read as not given.
CellMatrix one(const CellValue& v) {
    CellMatrix m(1, 1);
    m(0, 0) = v;
    return m;
}
// An empty 1 × 1 range, passed for arguments left at their defaults.
const CellMatrix none = CellMatrix(1, 1);

// Optional arguments of svm after kernelType; an empty cell keeps a default.
struct options {
    // Fields follow svm's argument order, so brace lists fill them by position: {100.0, 0.1, {},
    // {}, {}, {}, 0.0} sets C to 100, epsilon to 0.1 and doScaling to 0.
    CellValue C{}, epsilon{}, degree{}, gamma{}, coef0{}, seed{}, doScaling{};
};

struct data_set {
    CellMatrix x, y;
};

data_set make_data(const std::vector<std::string>& names, const std::string& yName, const row_matrix& rows,
                   const std::vector<double>& y) {
    // Row 0 of each range holds the names, so data rows sit one row down: 21 data rows give a 22 ×
    // 1 y range.
    data_set d{CellMatrix(rows.size() + 1, names.size()), CellMatrix(y.size() + 1, 1)};
    for (std::size_t j = 0; j < names.size(); ++j) d.x(0, j) = names[j];
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < names.size(); ++j) d.x(i + 1, j) = rows[i][j];
    d.y(0, 0) = yName;
    for (std::size_t i = 0; i < y.size(); ++i) d.y(i + 1, 0) = y[i];
    return d;
}

CellMatrix build(const std::string& dir, const data_set& d, const std::string& type, const std::string& kernel,
                 const options& o = {}) {
    // Every scalar argument goes in as a 1 × 1 range, and an unset option becomes an empty cell.
    return svm(one(dir), d.x, d.y, one(type), one(kernel), one(o.C), one(o.epsilon), one(o.degree), one(o.gamma),
               one(o.coef0), one(o.seed), one(o.doScaling));
}

std::vector<double> scores(const std::string& handle, const CellMatrix& x) {
    // Row 0 of the score range is skipped as its header; column 0 of each later row is that row's
    // score.
    const CellMatrix r = model_score(handle, x);
    std::vector<double> s;
    for (std::size_t i = 1; i < r.RowsInStructure(); ++i) s.push_back(r(i, 0).NumericValue());
    return s;
}

svmResult record_of(const std::string& handle) {
    // Looks the handle up in the model cache to read the fitted record behind it.
    return model_cache<svmModel>().find(string_c(handle.c_str()), false)->get_result();
}

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string first_line(const std::string& path) {
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    return line;
}

// The line of y = 2x + 1 at x = 0 ... 20.
data_set line_data() {
    // y runs 1, 3, …, 41 with mean 21. Σ (y - 21)² = 4 Σ (i - 10)² = 4 × 770 = 3080, and its
    // population variance is 3080 / 21 = 4 × 440 / 12.
    row_matrix x;
    std::vector<double> y;
    for (int i = 0; i <= 20; ++i) {
        x.push_back({static_cast<double>(i)});
        y.push_back(2.0 * i + 1.0);
    }
    return make_data({"x"}, "y", x, y);
}

// Two separable clusters: target 2 around (3, 3), target 1 around (-3, -3); 7 rows of 2.
data_set cluster_data() {
    row_matrix x;
    std::vector<double> y;
    for (int i = 0; i < 12; ++i) {
        // a steps 0, 0.5, 1, 1.5 within each group of four rows, and b rises by 0.5 every four
        // rows. Rows 0 to 6 are upper (7 rows, target 2) and rows 7 to 11 are lower (5 rows,
        // target 1).
        const double a = (i % 4) * 0.5, b = (i / 4) * 0.5;
        const bool upper = i % 12 < 7;
        x.push_back({upper ? 3 + a : -3 - a, upper ? 3 - b : -3 + b});
        y.push_back(upper ? 2.0 : 1.0);
    }
    return make_data({"a", "b"}, "t", x, y);
}

// The fit behind build(dir, d, "SVC", "LINEAR") with doScaling given, its files still held.
svm_fit fit_of(const std::string& dir, const data_set& d, int scaling) {
    // The ranges are read as svm would read them, with no weight range, and fitted outside the
    // model cache, so the returned fit still holds its working files.
    const xyw_inputs in = read_xyw_inputs(d.x, d.y, CellMatrix());
    svm_training_options o;
    o.type = "SVC";
    o.scaling = scaling;
    return fit_svm(dir, o, in.x_names, in.x, in.y, in.w);
}

std::vector<std::string> names_in(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // Sorted, so listings compare as vectors whatever the directory order.
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string name_of(const std::string& path) { return std::filesystem::path(path).filename().string(); }

std::size_t row_of(const CellMatrix& report, const std::string& label, std::size_t column = 0) {
    for (std::size_t i = 0; i < report.RowsInStructure(); ++i)
        if (report(i, column).IsAString() && report(i, column).StringValue() == label) return i;
    // -1 cast to size_t, the largest index, marks a label that is absent.
    return static_cast<std::size_t>(-1);
}

TEST(Svm, LinearSvrOnExactDataPredictsWithinEpsilon) {
    scratch_folder folder;
    const data_set d = line_data();
    // Type and kernel names are given in mixed case. With doScaling 0, epsilon 0.1 applies on y's
    // own scale, so every prediction falls within 0.1 of the exact line, plus slack.
    const CellMatrix raw = build(folder.path().string(), d, "svr", "Linear", {100.0, 0.1, {}, {}, {}, {}, 0.0});
    const std::vector<double> p = scores(raw(0, 0).StringValue(), d.x);
    ASSERT_EQ(p.size(), 21u);
    double sse = 0;
    for (int i = 0; i <= 20; ++i) {
        EXPECT_NEAR(p[static_cast<std::size_t>(i)], 2.0 * i + 1.0, 0.1 + 1e-3) << i;
        sse += std::pow(p[static_cast<std::size_t>(i)] - (2.0 * i + 1.0), 2);
    }
    // The report's sums come from the same scores: SSE = Σ (y - ŷ)², SST = Σ (y - 21)².
    EXPECT_NEAR(raw(row_of(raw, "SSE"), 2).NumericValue(), sse, 1e-9);
    // SST is the 3080 worked out at line_data. Number of Records sits in column 1 and the sums in
    // column 2.
    EXPECT_NEAR(raw(row_of(raw, "SST"), 2).NumericValue(), 3080.0, 1e-9);
    EXPECT_EQ(raw(row_of(raw, "Number of Records"), 1).NumericValue(), 21);

    // Scaled, epsilon applies to the standardised target (deviation sqrt(4 · 440 / 12)), and
    // the predictions return on the target's own scale.
    const CellMatrix scaled = build(folder.path().string(), d, "SVR", "LINEAR", {100.0, 0.1});
    const std::vector<double> q = scores(scaled(0, 0).StringValue(), d.x);
    const double deviation = std::sqrt(4.0 * 440.0 / 12.0);
    for (int i = 0; i <= 20; ++i)
        EXPECT_NEAR(q[static_cast<std::size_t>(i)], 2.0 * i + 1.0, 0.1 * deviation + 1e-2) << i;
    const svmResult r = record_of(scaled(0, 0).StringValue());
    EXPECT_DOUBLE_EQ(r.yMean, 21.0);
    EXPECT_DOUBLE_EQ(r.yStdDev, deviation);
    EXPECT_DOUBLE_EQ(r.xMeans.at(0), 10.0);
}

TEST(Svm, SvcOnSeparableDataAndItsModelPerformanceRows) {
    scratch_folder folder;
    const data_set d = cluster_data();
    const CellMatrix report = build(folder.path().string(), d, "Svc", "rbf");
    const std::string handle = report(0, 0).StringValue();
    const std::vector<double> p = scores(handle, d.x);
    double ll = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const bool upper = d.y(i + 1, 0).NumericValue() == 2.0;
        // A probability above 0.5 predicts the upper level 2. ll sums the log of the probability
        // given to each row's true level.
        EXPECT_EQ(p[i] > 0.5, upper) << i;
        ll += upper ? std::log(p[i]) : std::log(1 - p[i]);
    }
    // 7 of 12 rows at the upper level 2: LL0 = 7 ln(7/12) + 5 ln(5/12).
    const double ll0 = 7 * std::log(7.0 / 12) + 5 * std::log(5.0 / 12);
    const std::size_t m = 6;  // "Gamma" of RBF
    EXPECT_EQ(report(m, 0).StringValue(), "Gamma");
    // Gamma is 0.5 with none given, one over the two inputs.
    EXPECT_EQ(report(m, 1).NumericValue(), 0.5);
    EXPECT_EQ(cells(report)[m + 5], (std::vector<CellValue>{"ALL", 12, 1, 12, 1}));
    // Rows m + 6 and m + 7 count each level: 7 rows at level 2 and 5 at level 1.
    EXPECT_EQ(report(m + 6, 0).NumericValue(), 2);
    EXPECT_EQ(report(m + 6, 1).NumericValue(), 7);
    EXPECT_EQ(report(m + 6, 3).NumericValue(), 7);
    EXPECT_EQ(report(m + 7, 0).NumericValue(), 1);
    EXPECT_EQ(report(m + 7, 1).NumericValue(), 5);
    // 2 - 2 LL0 is the AIC form for a one-parameter model. The next rows hold 3 ln 12 - 2 LL, the
    // BIC form for 3 parameters and 12 rows, and then -2 LL itself.
    EXPECT_NEAR(report(m + 11, 1).NumericValue(), 2 - 2 * ll0, 1e-12);
    EXPECT_NEAR(report(m + 12, 2).NumericValue(), 3 * std::log(12.0) - 2 * ll, 1e-6);
    EXPECT_NEAR(report(m + 13, 2).NumericValue(), -2 * ll, 1e-6);
    EXPECT_EQ(report(m + 17, 1).NumericValue(), 1.0);  // %Concordant
    // Pairs of one upper and one lower row number 7 × 5 = 35, all concordant on separable data, so
    // c = 1.
    EXPECT_EQ(report(m + 20, 1).NumericValue(), 35);   // #Pairs
    EXPECT_EQ(report(m + 20, 3).NumericValue(), 1.0);  // c
    // Target levels are stored in rising order.
    EXPECT_EQ(record_of(handle).targetLevels, (std::vector<double>{1, 2}));
}

TEST(Svm, ScalingOnAndOffInTheDataFileAndTheRecord) {
    scratch_folder folder;
    const data_set d = make_data({"a", "b"}, "t", {{1, 10}, {3, 30}, {5, 20}, {7, 40}}, {1, 2, 1, 2});
    // doScaling 0 stores identity statistics: means 0 and deviations 1.
    const CellMatrix off = build(folder.path().string(), d, "SVC", "LINEAR", {{}, {}, {}, {}, {}, {}, 0.0});
    const svmResult r = record_of(off(0, 0).StringValue());
    EXPECT_EQ(r.xMeans, (std::vector<double>{0, 0}));
    EXPECT_EQ(r.xStdDevs, (std::vector<double>{1, 1}));
    EXPECT_EQ(r.yMean, 0);
    EXPECT_EQ(r.yStdDev, 1);
    // The data file lives as long as its fit.
    EXPECT_EQ(read_all(fit_of(folder.path().string(), d, 0).dataFile()),
              "0 1:1 2:10\n1 1:3 2:30\n0 1:5 2:20\n1 1:7 2:40\n");

    const CellMatrix on = build(folder.path().string(), d, "SVC", "LINEAR");
    const svmResult s = record_of(on(0, 0).StringValue());
    // a: mean 4, deviation sqrt(5); b: mean 25, deviation sqrt(125).
    EXPECT_EQ(s.xMeans, (std::vector<double>{4, 25}));
    EXPECT_DOUBLE_EQ(s.xStdDevs[0], std::sqrt(5.0));
    EXPECT_DOUBLE_EQ(s.xStdDevs[1], std::sqrt(125.0));
    // With scaling on, the classification target's deviation is recorded as 0.
    EXPECT_EQ(s.yStdDev, 0);
    // Scaled, the first row (1, 10) is written with label -1 and inputs (1 - 4) / sqrt(5) and (10
    // - 25) / sqrt(125). The stream reads the index, the ':' and the value in turn.
    std::istringstream line(first_line(fit_of(folder.path().string(), d, 1).dataFile()));
    double label, v1, v2;
    char sep;
    int j;
    line >> label >> j >> sep >> v1 >> j >> sep >> v2;
    EXPECT_EQ(label, -1);
    EXPECT_NEAR(v1, -3 / std::sqrt(5.0), 1e-15);
    EXPECT_NEAR(v2, -15 / std::sqrt(125.0), 1e-15);
}

TEST(Svm, OneSeedGivesTheSameProbabilitiesTwice) {
    scratch_folder folder;
    const data_set d = cluster_data();
    const options o{{}, {}, {}, {}, {}, 12345.0, {}};
    const std::string a = build(folder.path().string(), d, "SVC", "RBF", o)(0, 0).StringValue();
    const std::string b = build(folder.path().string(), d, "SVC", "RBF", o)(0, 0).StringValue();
    // The same seed gives two builds with their own handles and model files but identical model
    // contents and scores.
    EXPECT_NE(a, b);
    EXPECT_NE(record_of(a).modelFile, record_of(b).modelFile);
    EXPECT_EQ(scores(a, d.x), scores(b, d.x));
    EXPECT_EQ(read_all(record_of(a).modelFile), read_all(record_of(b).modelFile));
}

TEST(Svm, ReportRowsForEveryKernel) {
    scratch_folder folder;
    struct layout {
        const char* type;
        const char* kernel;
        std::size_t rows, columns;
        std::vector<std::string> parameters;  // column 0 from row 5 (SVC) or 6 (SVR) on
        std::size_t title;                    // "Model Performance" or "Analysis of Variance"
    };
    // Each build passes C 2.5, epsilon 0.25, degree 2.9, gamma 0.75 and coef0 -1.5. SVR adds an
    // Epsilon row at row 4 and a sixth column, pushing the parameters one row down. The title
    // comes one row after the parameters (5 + 1 + 1 = 7 for SVC LINEAR), and the table runs 21
    // rows past it for SVC and 18 for SVR (7 + 21 = 28, 8 + 18 = 26).
    const layout layouts[] = {
        {"SVC", "LINEAR", 28, 5, {"kernelType"}, 7},
        {"SVC", "POLYNOMIAL", 31, 5, {"kernelType", "Degree", "Gamma", "Coef0"}, 10},
        {"SVC", "RBF", 29, 5, {"kernelType", "Gamma"}, 8},
        {"SVC", "SIGMOID", 30, 5, {"kernelType", "Gamma", "Coef0"}, 9},
        {"SVR", "LINEAR", 26, 6, {"kernelType"}, 8},
        {"SVR", "POLYNOMIAL", 29, 6, {"kernelType", "Degree", "Gamma", "Coef0"}, 11},
        {"SVR", "RBF", 27, 6, {"kernelType", "Gamma"}, 9},
        {"SVR", "SIGMOID", 28, 6, {"kernelType", "Gamma", "Coef0"}, 10},
    };
    const data_set d = cluster_data();
    for (const layout& l : layouts) {
        const bool svc = std::string(l.type) == "SVC";
        const CellMatrix r = build(folder.path().string(), d, l.type, l.kernel, {2.5, 0.25, 2.9, 0.75, -1.5});
        SCOPED_TRACE(std::string(l.type) + " " + l.kernel);
        ASSERT_EQ(r.RowsInStructure(), l.rows);
        ASSERT_EQ(r.ColumnsInStructure(), l.columns);
        // The handle in cell (0, 0) starts with svmModel.
        EXPECT_EQ(r(0, 0).StringValue().rfind("svmModel", 0), 0u);
        EXPECT_EQ(cells(r)[2][1], CellValue(l.type));
        EXPECT_EQ(cells(r)[3][1], CellValue(2.5));
        EXPECT_EQ(r(4, 0).IsEmpty(), svc);
        if (!svc) {
            // The Epsilon row is compared against that row widened to the report's column count.
            EXPECT_EQ(cells(r)[4], padded({{"Epsilon", 0.25}}, l.columns)[0]);
        }
        const std::size_t k = svc ? 5 : 6;
        for (std::size_t i = 0; i < l.parameters.size(); ++i) EXPECT_EQ(r(k + i, 0).StringValue(), l.parameters[i]);
        EXPECT_EQ(r(k, 1).StringValue(), l.kernel);
        if (std::string(l.kernel) == "POLYNOMIAL") {
            EXPECT_EQ(r(k + 1, 1).NumericValue(), 2);  // 2.9 truncated
            EXPECT_EQ(r(k + 2, 1).NumericValue(), 0.75);
            EXPECT_EQ(r(k + 3, 1).NumericValue(), -1.5);
        }
        EXPECT_EQ(r(l.title, 0).StringValue(), svc ? "Model Performance" : "Analysis of Variance");
        // The last performance label, #Pairs, sits 18 rows below the title for SVC; SSR sits 8
        // rows below it for SVR.
        if (svc) EXPECT_EQ(r(l.title + 18, 0).StringValue(), "#Pairs");
        else EXPECT_EQ(r(l.title + 8, 0).StringValue(), "SSR");
        EXPECT_EQ(r(l.rows - 1, 0).StringValue(), "End of output: svm");
    }
}

// The names of a run in the local time of `offset` seconds from now.
std::string stamp_in(int offset) {
    // The offset lets the test name the seconds in which the builds may start.
    const std::time_t t = std::time(nullptr) + offset;
    std::tm local{};
#ifdef _WIN32
    localtime_s(&local, &t);
#else
    localtime_r(&t, &local);
#endif
    char text[32];
    // Month, day, four-digit year, hour, minute, second: 14 digits, well within the 32-byte
    // buffer.
    std::strftime(text, sizeof text, "%m%d%Y%H%M%S", &local);
    return text;
}

TEST(Svm, RunsInOneSecondKeepTheirOwnFilesAndNothingPlacedIsFollowed) {
#ifdef _WIN32
    GTEST_SKIP() << "symbolic links need privileges on Windows";
#endif
    scratch_folder folder;
    const std::string victim = folder.write("victim.txt", "keep me\n");
    std::filesystem::create_directory(folder / "w");
    // Links named as a run starting in this second or the next three would name its data, model
    // and prediction files: 4 × 3 = 12 links, all pointing at victim.
    for (int s = 0; s < 4; ++s)
        for (const char* prefix : {"tmp_svm_data_", "tmp_svm_model_", "tmp_svm_predict_"})
            std::filesystem::create_symlink(victim, folder / "w" / (prefix + stamp_in(s) + ".txt"));
    const std::string dir = (folder / "w").string();
    const data_set d = cluster_data();
    // Both builds run while those names are taken.
    const std::string a = build(dir, d, "SVC", "LINEAR")(0, 0).StringValue();
    const std::vector<double> before = scores(a, d.x);
    const data_set flipped = make_data({"a", "b"}, "t", {{1, 1}, {2, 2}, {-1, -1}, {-2, -2}}, {1, 1, 2, 2});
    const std::string b = build(dir, flipped, "SVC", "LINEAR")(0, 0).StringValue();
    EXPECT_NE(record_of(a).modelFile, record_of(b).modelFile);
    // a scores as before, so b's model did not overwrite a's file.
    EXPECT_EQ(scores(a, d.x), before);
    // victim is unchanged, so nothing was written through a link.
    EXPECT_EQ(read_all(victim), "keep me\n");
    EXPECT_FALSE(std::filesystem::is_symlink(record_of(a).modelFile));
    // The files that go are the runs' own: every link placed under their names is still there.
    std::size_t links = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder / "w")) links += e.is_symlink();
    // All 12 links are still present, none removed by the runs' clean-up.
    EXPECT_EQ(links, 12u);
}

TEST(Svm, LongAndDashLedDirectories) {
    scratch_folder folder;
    std::filesystem::path deep = folder.path();
    while (deep.string().size() < 300) deep /= std::string(40, 'd');
    std::filesystem::create_directories(deep);
    const data_set d = cluster_data();
    const std::string handle = build(deep.string(), d, "SVC", "RBF")(0, 0).StringValue();
    EXPECT_EQ(scores(handle, d.x).size(), 12u);
    // The stored model path keeps its full length.
    EXPECT_GT(record_of(handle).modelFile.size(), 300u);

    // A relative directory "-w" would read as an option: it reaches the front ends as "./-w".
    std::filesystem::create_directory(folder / "-w");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    std::string dashed, message;
    // The failure is caught so the working directory is restored before any assertion can end the
    // test.
    try {
        dashed = build("-w", d, "SVR", "RBF")(0, 0).StringValue();
    } catch (const velquor::error& e) {
        message = e.message();
    }
    std::filesystem::current_path(previous);
    ASSERT_EQ(message, "");
    // Joined as paths are on the system ("\\" on Windows).
    const std::string dashed_prefix = (std::filesystem::path("./-w") / "tmp_svm_model_").string();
    // rfind at position 0 tests for a prefix.
    EXPECT_EQ(record_of(dashed).modelFile.rfind(dashed_prefix, 0), 0u) << record_of(dashed).modelFile;
}

// The directory argument arrives in the add-in's code page: the working files, libsvm's model
// file among them, are made, saved and read back under the folder's name as typed.
TEST(Svm, DirectoriesNamedAsTyped) {
    scratch_folder folder;
    // The folder is made under its name as Unicode text.
    const std::filesystem::path typed = folder.path() / std::filesystem::u8path(u8"modèle €");
    std::filesystem::create_directory(typed);
    const data_set d = cluster_data();
    // The same name is passed as single-byte text; the model file found under typed shows that
    // both name one folder.
    const std::string handle = build(folder.path().string() + "/mod\xE8le \x80", d, "SVC", "LINEAR")(0, 0).StringValue();
    EXPECT_EQ(scores(handle, d.x).size(), 12u);
    EXPECT_TRUE(std::filesystem::is_regular_file(typed / std::filesystem::path(record_of(handle).modelFile).filename()));
    // Nothing went under the narrow bytes' own name.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);

    // A "?" stands for a character the code page lacked: no folder, even where one has that name.
#if !defined(_WIN32)
    std::filesystem::create_directory(folder / "w?");
#endif
    const std::string unknown = folder.path().string() + "/w?";
    // The message names the directory as passed, question mark included.
    EXPECT_EQ(failure_of([&] { build(unknown, d, "SVC", "LINEAR"); }),
              "The directory " + unknown + " does not exist! Please create one");
}

TEST(Svm, ParametersReachLibsvmAtFullPrecision) {
    scratch_folder folder;
    const data_set d = cluster_data();
    // Sets C and gamma to 1e-7. gamma reads back from the model file as exactly 1e-7, and a C of
    // 1e-7 is accepted where 0 is refused by libsvm's check.
    const CellMatrix r = build(folder.path().string(), d, "SVC", "RBF", {1e-7, {}, {}, 1e-7});
    std::istringstream model(read_all(record_of(r(0, 0).StringValue()).modelFile));
    double gamma = 0;
    for (std::string word; model >> word;)
        if (word == "gamma") model >> gamma;
    EXPECT_EQ(gamma, 1e-7);
    EXPECT_EQ(failure_of([&] { build(folder.path().string(), d, "SVC", "RBF", {0.0}); }), "Error: C <= 0");
}

TEST(Svm, ArgumentChecksInTheirOrder) {
    scratch_folder folder;
    const std::string dir = folder.path().string();
    const data_set d = cluster_data();
    struct check {
        std::string directory, type, kernel;
        options o;
        std::string message;
    };
    const std::string missing = (folder / "none").string();
    // Each case makes every earlier argument valid and the one under test invalid, while later
    // ones may be invalid too. In the third case, the C of -1 is hidden behind GAUSS, so the
    // kernel is checked before C. The order is directory, svmType, kernelType, C, epsilon, degree,
    // gamma, coef0, seed, doScaling; a C of 0 passes here.
    const check checks[] = {
        {missing, "x", "x", {}, "The directory " + missing + " does not exist! Please create one"},
        {dir, "SVM", "x", {}, "svmType must be either SVC (for classification) or SVR (for regression)"},
        {dir, "SVR", "GAUSS", {-1.0}, "kernelType must be LINEAR, POLYNOMIAL, RBF, or SIGMOID"},
        {dir, "SVR", "RBF", {-1.0, -1.0}, "Input C must be a non-negative number"},
        {dir, "SVR", "RBF", {0.0, -1.0, 0.5}, "Input epsilon must be a non-negative number"},
        {dir, "SVR", "RBF", {{}, {}, 0.5, 0.0}, "Input degree must be a positive integer"},
        {dir, "SVR", "RBF", {{}, {}, {}, 0.0, "a"}, "Input gamma must be a positive number"},
        {dir, "SVR", "RBF", {{}, {}, {}, {}, "a", "b"}, "Input coef0 must be a number"},
        {dir, "SVR", "RBF", {{}, {}, {}, {}, {}, "b", 2.0}, "Input seed must be an integer"},
        {dir, "SVR", "RBF", {{}, {}, {}, {}, {}, {}, 2.0}, "Input doScaling must be either 1 or 0"},
    };
    for (const check& c : checks)
        EXPECT_EQ(failure_of([&] { build(c.directory, d, c.type, c.kernel, c.o); }), c.message);
    EXPECT_EQ(failure_of([&] {
                  // A directory given as two cells is refused before its name is read.
                  svm(CellMatrix(1, 2), d.x, d.y, one("SVC"), one("RBF"), none, none, none, none, none, none, none);
              }),
              "directory name must be a string");
    // 0.7 reads as 0 (no scaling); three target values are no binary target.
    EXPECT_EQ(record_of(build(dir, d, "SVC", "RBF", {{}, {}, {}, {}, {}, {}, 0.7})(0, 0).StringValue()).yStdDev, 1);
    // Three distinct target values are refused for classification.
    const data_set three = make_data({"a"}, "t", {{1}, {2}, {3}}, {1, 2, 3});
    EXPECT_EQ(failure_of([&] { build(dir, three, "SVC", "RBF"); }), "Variable have 3 categories. It must be binary");
}

TEST(Svm, FromFileReportsAsSvmAndRefusesAnEmptyTable) {
    scratch_folder folder;
    const std::string dir = folder.path().string();
    const std::string file =
        folder.write("d.csv", "a,b,t\n3,3,2\n3.5,3,2\n4,3,2\n-3,-3,1\n-3.5,-3,1\n-4,-3,1\n5,x,2\n");
    const data_set d = make_data({"a", "b"}, "t", {{3, 3}, {3.5, 3}, {4, 3}, {-3, -3}, {-3.5, -3}, {-4, -3}},
                                 {2, 2, 2, 1, 1, 1});
    const CellMatrix sheet = build(dir, d, "SVR", "SIGMOID");
    const CellMatrix fromFile = svm_from_file(one(dir), file, table({{"a", "b"}}), one("t"), one("SVR"),
                                              one("SIGMOID"), none, none, none, none, none, none, none, none);
    cell_rows a = cells(sheet), b = cells(fromFile);
    // Handles differ between calls, so cell (0, 0) is blanked before the reports are compared.
    a[0][0] = b[0][0] = CellValue();
    EXPECT_EQ(a, b);
    EXPECT_EQ(b.back()[0], CellValue("End of output: svm"));

    // The only data row has a non-numeric b, so no rows remain: SVR reports empty x and SVC finds
    // no target categories.
    const std::string empty = folder.write("e.csv", "a,b,t\n1,x,2\n");
    for (const char* type : {"SVR", "SVC"})
        EXPECT_EQ(failure_of([&] {
                      svm_from_file(one(dir), empty, table({{"a", "b"}}), one("t"), one(type), one("LINEAR"), none,
                                    none, none, none, none, none, none, none);
                  }),
                  std::string(type) == "SVR" ? "Input data x is empty" : "Variable have 0 categories. It must be binary");
}

TEST(Svm, ScoringFindsVariablesByExactNameAndNeedsItsModelFile) {
    scratch_folder folder;
    const data_set d = cluster_data();
    const std::string handle = build(folder.path().string(), d, "SVC", "RBF")(0, 0).StringValue();
    // Columns b, x, a: a is taken from the third column and b from the first.
    CellMatrix shuffled(d.x.RowsInStructure(), 3);
    for (std::size_t i = 0; i < d.x.RowsInStructure(); ++i) {
        shuffled(i, 0) = d.x(i, 1);
        shuffled(i, 1) = i == 0 ? CellValue("x") : CellValue(99.0);
        shuffled(i, 2) = d.x(i, 0);
    }
    EXPECT_EQ(scores(handle, shuffled), scores(handle, d.x));
    CellMatrix upper = d.x;
    // Names match case by case, so A does not find a.
    upper(0, 0) = "A";
    EXPECT_EQ(failure_of([&] { model_score(handle, upper); }),
              "The variable used in SVM model: a: cannot be found in input data");
    const std::string model = record_of(handle).modelFile;
    // The record keeps the model file's path; with the file removed, scoring fails and names it.
    std::filesystem::remove(model);
    EXPECT_EQ(failure_of([&] { model_score(handle, d.x); }), "can't open model file: " + model);
}

TEST(Svm, HandlesWorkInModelEvalAndModelScoreFromFile) {
    scratch_folder folder;
    const data_set d = cluster_data();
    const std::string handle = build(folder.path().string(), d, "SVC", "RBF")(0, 0).StringValue();
    // The c statistic, found by its label in column 2, has its value in column 3 and is 1 on this
    // separable data.
    const CellMatrix eval = model_eval(handle, d.x, d.y, one(2.0), none);
    ASSERT_GT(eval.RowsInStructure(), 1u);
    EXPECT_FALSE(eval(0, 0).IsAString() && eval(0, 0).StringValue().rfind("Error", 0) == 0);
    EXPECT_EQ(eval(row_of(eval, "c", 2), 3).NumericValue(), 1.0);

    std::string csv = "a,b\n";
    for (std::size_t i = 1; i < d.x.RowsInStructure(); ++i)
        csv += std::to_string(d.x(i, 0).NumericValue()) + "," + std::to_string(d.x(i, 1).NumericValue()) + "\n";
    const std::string in = folder.write("in.csv", csv), out = (folder / "out.csv").string();
    // The output repeats the input columns and adds p, whose values should match the in-memory
    // scores.
    model_score_from_file(handle, in, "p", out, none);
    std::istringstream lines(read_all(out));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "a,b,p");
    const std::vector<double> expected = scores(handle, d.x);
    for (double e : expected) {
        ASSERT_TRUE(std::getline(lines, line));
        EXPECT_NEAR(std::stod(line.substr(line.rfind(',') + 1)), e, 1e-12);
    }
}

// A fresh folder in the scratch folder.
std::string new_folder(const scratch_folder& folder, const std::string& name) {
    std::filesystem::create_directory(folder / name);
    return (folder / name).string();
}

// The data and prediction files are copies of the user's data or predictions: they go once
// read, the model file alone staying for scoring and for libsvm's own tools.
TEST(SvmWorkingFiles, ABuildAndItsScoringsLeaveTheModelFileAlone) {
    scratch_folder folder;
    const data_set d = cluster_data();
    const std::string held = new_folder(folder, "held");
    std::string kept;
    {
        // While the fit holds them the three files are there, the data file written.
        const svm_fit fit = fit_of(held, d, 1);
        kept = name_of(fit.record.modelFile);
        // Sorted by name: the data, model and prediction files, in that order.
        EXPECT_EQ(names_in(held), (std::vector<std::string>{name_of(fit.dataFile()), name_of(fit.record.modelFile),
                                                            name_of(fit.predictFile())}));
        const std::string data = read_all(fit.dataFile());
        // One line per data row: 12.
        EXPECT_EQ(std::count(data.begin(), data.end(), '\n'), 12);
    }
    // Once the fit is gone, only its model file remains.
    EXPECT_EQ(names_in(held), std::vector<std::string>{kept});

    const std::string dir = new_folder(folder, "book");
    const std::string handle = build(dir, d, "SVC", "RBF")(0, 0).StringValue();
    const std::vector<std::string> model{name_of(record_of(handle).modelFile)};
    // The build leaves only its model file, and neither scoring nor model_eval adds another.
    EXPECT_EQ(names_in(dir), model);
    const std::vector<double> first = scores(handle, d.x);
    EXPECT_EQ(scores(handle, d.x), first);
    model_eval(handle, d.x, d.y, one(2.0), none);
    EXPECT_EQ(names_in(dir), model);
    // The kept file is libsvm's model, starting with its svm_type line.
    EXPECT_EQ(read_all(record_of(handle).modelFile).rfind("svm_type c_svc", 0), 0u);
}

TEST(SvmWorkingFiles, ACallThatFailsAfterWritingLeavesNoneOfItsDataOrPredictionFiles) {
    scratch_folder folder;
    const data_set d = cluster_data();
    // libsvm refuses C = 0 once it has read the data file written for it.
    const std::string refused = new_folder(folder, "refused");
    EXPECT_EQ(failure_of([&] { build(refused, d, "SVC", "RBF", {0.0}); }), "Error: C <= 0");
    // Whatever remains, if anything, carries the model prefix; the data file written for libsvm is
    // gone.
    for (const std::string& name : names_in(refused)) EXPECT_EQ(name.rfind("tmp_svm_model_", 0), 0u) << name;

    // A scoring writes its data file, then finds its model file unreadable: altered, then gone.
    const std::string dir = new_folder(folder, "scored");
    const std::string handle = build(dir, d, "SVR", "LINEAR")(0, 0).StringValue();
    const std::string model = record_of(handle).modelFile;
    // Truncates the model file to an incomplete header, which the loader refuses.
    std::ofstream(model, std::ios::binary | std::ios::trunc) << "svm_type epsilon_svr\nkernel_type linear\n";
    EXPECT_EQ(failure_of([&] { model_score(handle, d.x); }), "can't open model file: " + model);
    // The failed scoring leaves only the model file.
    EXPECT_EQ(names_in(dir), std::vector<std::string>{name_of(model)});
    std::filesystem::remove(model);
    EXPECT_EQ(failure_of([&] { model_score(handle, d.x); }), "can't open model file: " + model);
    // Without a model file, the failed scoring leaves the folder empty.
    EXPECT_EQ(names_in(dir), std::vector<std::string>{});
}

}  // namespace
