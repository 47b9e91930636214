// libsvm's front ends in process: the data lines they read and the data files written for
// them, their usage texts and messages, the default model name, and the probability of the
// class labelled 1 whatever order the model keeps its labels in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "models/classifiers/svm/svm_data_lines.h"
#include "models/classifiers/svm/svm_front_ends.h"
#include "models/classifiers/svm/svm_working_files.h"
#include "tests/addin/range_builder.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace {

// Binary mode keeps the bytes exactly as written, line ends included.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each usage failure below carries exactly one of these texts.
const std::string train_usage = "Usage: svm-train [options] training_set_file [model_file]";
const std::string predict_usage = "Usage: svm-predict [options] test_file model_file output_file";

// Two classes on a line: x below 0 labelled `low`, above labelled `high`; `first` comes first.
std::string two_classes(int first, int second) {
    // Each i adds one row of each label, interleaved, so `first` is the label seen first. Label 1
    // gets x = i / 10 and any other label gets -x, so the classes split at 0. For example,
    // two_classes(0, 1) starts with 0 1:-0.100000 and then 1 1:0.100000, since std::to_string
    // gives six decimals.
    std::string text;
    for (int i = 1; i <= 20; ++i) {
        const double x = i / 10.0;
        text += std::to_string(first) + " 1:" + std::to_string(first == 1 ? x : -x) + "\n";
        text += std::to_string(second) + " 1:" + std::to_string(second == 1 ? x : -x) + "\n";
    }
    return text;
}

TEST(SvmDataFile, LinesCarryTheLabelAndEveryColumnAtSixteenDigits) {
    scratch_folder folder;
    const std::string path = (folder / "d.txt").string();
    write_libsvm_data_file({{0.5, 0.0}}, {1.0}, "BIN", path);
    // Zero prints as 0, and each row ends with a newline.
    EXPECT_EQ(read_all(path), "1 1:0.5 2:0\n");
    write_libsvm_data_file({{1.0 / 3.0, 1e-5, 1e16, 123456789012345678.0}, {-2.5, 0.1, 1e15, 0}}, {2.25, -1.9},
                           "CONT", path);
    // Values print to 16 significant digits, in exponent form when the exponent is below -4 or at
    // least 16, as %.16g does. So 1e15 prints in full, 1e16 prints as 1e+16, and
    // 123456789012345678 rounds to 1.234567890123457e+17.
    EXPECT_EQ(read_all(path),
              "2.25 1:0.3333333333333333 2:1e-05 3:1e+16 4:1.234567890123457e+17\n"
              "-1.9 1:-2.5 2:0.1 3:1000000000000000 4:0\n");
    // A binary label is truncated toward zero.
    write_libsvm_data_file({{1.0}, {2.0}}, {-1.0, 1.9}, "BIN", path);
    EXPECT_EQ(read_all(path), "-1 1:1\n1 1:2\n");
    // Another kind fails after the file was created empty.
    EXPECT_EQ(failure_of([&] { write_libsvm_data_file({{1.0}}, {1.0}, "ORD", path); }),
              "Only BIN and CONT of y support");
    EXPECT_EQ(read_all(path), "");
    const std::string missing = (folder / "no" / "d.txt").string();
    // A file in a missing folder fails at opening, and the message names the path.
    EXPECT_EQ(failure_of([&] { write_libsvm_data_file({}, {}, "BIN", missing); }),
              "Error: open file " + missing + " failed!");
}

TEST(SvmDataFile, ScaleColumnsStandardisesByColumn) {
    row_matrix m{{1, 10}, {3, 30}};
    // Each column becomes (value - first vector) / second vector: (1 - 2) / 1 = -1 and (30 - 20) /
    // 10 = 1.
    scale_columns(m, {2, 20}, {1, 10});
    EXPECT_EQ(m, (row_matrix{{-1, -1}, {1, 1}}));
}

TEST(SvmDataLines, FormatOfOneLine) {
    struct line_case {
        const char* text;
        bool valid;
        double label;
        std::vector<int> indices;
    };
    // Valid lines have a label, then index:value pairs with strictly rising indices (index 0
    // allowed), separated by any whitespace. Refused are blank lines, a non-numeric label, indices
    // out of order or repeated, a missing value, a non-integer index, trailing words, nan, inf,
    // hexadecimal values, an index beyond int and a value beyond double.
    const line_case cases[] = {
        {"1 1:0.5 2:0\n", true, 1, {1, 2}},
        {"2.25\t3:1.5e2   7:-0.1234567890123456 ", true, 2.25, {3, 7}},
        {"-1", true, -1, {}},
        {"1 0:4", true, 1, {0}},
        {"", false, 0, {}},
        {"   \n", false, 0, {}},
        {"x 1:1", false, 0, {}},
        {"1 2:1 1:5", false, 0, {}},
        {"1 1:1 1:2", false, 0, {}},
        {"1 1:", false, 0, {}},
        {"1 a:1", false, 0, {}},
        {"1 1.5:1", false, 0, {}},
        {"1 1:1 abc", false, 0, {}},
        {"1 1:nan", false, 0, {}},
        {"1 1:inf", false, 0, {}},
        {"1 1:0x10", false, 0, {}},
        {"nan 1:1", false, 0, {}},
        {"1 99999999999:1", false, 0, {}},
        {"1 1:1e400", false, 0, {}},
    };
    for (const line_case& c : cases) {
        double label = 0;
        std::vector<svm_node> nodes;
        ASSERT_EQ(parse_svm_data_line(c.text, label, nodes), c.valid) << c.text;
        if (!c.valid) continue;
        EXPECT_EQ(label, c.label) << c.text;
        // A parsed line yields one node per pair plus a closing node of index -1, libsvm's end
        // marker.
        ASSERT_EQ(nodes.size(), c.indices.size() + 1) << c.text;
        for (std::size_t i = 0; i < c.indices.size(); ++i) EXPECT_EQ(nodes[i].index, c.indices[i]) << c.text;
        EXPECT_EQ(nodes.back().index, -1);
    }
    double label = 0;
    std::vector<svm_node> nodes;
    ASSERT_TRUE(parse_svm_data_line("1 1:0.1234567890123456", label, nodes));
    // The value is read back to its last digit, not rounded.
    EXPECT_EQ(nodes[0].value, 0.1234567890123456);
}

TEST(SvmFrontEnds, UsageTextsAndOptionMessages) {
    scratch_folder folder;
    const std::string data = folder.write("d.txt", two_classes(1, -1));
    // The usage cases are an option missing its value, no data file, a fold count libsvm refuses,
    // an unknown option and a -t value beyond int. The rest are messages for a missing file, C =
    // 0, and p < 0 with -s 3.
    const std::vector<std::pair<std::vector<std::string>, std::string>> train_cases{
        {{"dummy"}, train_usage},
        {{"dummy", "-c"}, train_usage},
        {{"dummy", "-q"}, train_usage},
        {{"dummy", "-v", "1", data}, train_usage},
        {{"dummy", "-z", "1", data}, train_usage},
        {{"dummy", "-t", "99999999999", data}, train_usage},
        {{"dummy", (folder / "none.txt").string()}, "can't open input file " + (folder / "none.txt").string()},
        {{"dummy", "-c", "0", data}, "Error: C <= 0"},
        {{"dummy", "-s", "3", "-p", "-1", data}, "Error: p < 0"},
    };
    for (const auto& [args, message] : train_cases)
        EXPECT_EQ(failure_of([&] { svm_train_main(args, 1); }), message) << args.size();

    const std::string model = (folder / "m.txt").string(), out = (folder / "p.txt").string();
    // Predict checks run in order: argument count and options, then the input file, then the
    // output file, then the model file. Each case here passes the checks before the one it fails.
    const std::vector<std::pair<std::vector<std::string>, std::string>> predict_cases{
        {{"dummy", data, model}, predict_usage},
        {{"dummy", "-x", "1", data, model, out}, predict_usage},
        {{"dummy", "-b"}, predict_usage},
        {{"dummy", data + ".none", model, out}, "can't open input file " + data + ".none"},
        {{"dummy", data, model, (folder / "no" / "p.txt").string()},
         "can't open output file: " + (folder / "no" / "p.txt").string()},
        {{"dummy", data, model, out}, "can't open model file: " + model},
    };
    std::vector<double> values;
    for (const auto& [args, message] : predict_cases)
        EXPECT_EQ(failure_of([&] { svm_predict_main(args, values); }), message) << args.size();
    // The prediction file is created before the model is loaded.
    EXPECT_TRUE(std::filesystem::exists(out));
}

TEST(SvmFrontEnds, BadLinesNameTheirLineNumber) {
    scratch_folder folder;
    const std::string data = folder.write("d.txt", "1 1:1 2:2\n-1 1:-1\n1 2:1 1:5\n");
    const std::string model = (folder / "m.txt").string();
    EXPECT_EQ(failure_of([&] { svm_train_main({"dummy", data, model}, 1); }), "Wrong input format at line 3");
    EXPECT_FALSE(std::filesystem::exists(model));
    folder.write("good.txt", two_classes(1, -1));
    // A model trained from good data lets prediction reach the same faulty data file.
    svm_train_main({"dummy", "-q", (folder / "good.txt").string(), model}, 1);
    std::vector<double> values;
    EXPECT_EQ(failure_of([&] { svm_predict_main({"dummy", data, model, (folder / "p.txt").string()}, values); }),
              "Wrong input format at line 3");
    // A NaN written into a data file is refused by the reader, never passed to libsvm.
    const std::string nan_file = (folder / "nan.txt").string();
    write_libsvm_data_file({{1.0}, {std::nan("")}}, {1.0, -1.0}, "BIN", nan_file);
    EXPECT_EQ(failure_of([&] { svm_train_main({"dummy", nan_file, model}, 1); }), "Wrong input format at line 2");
}

TEST(SvmFrontEnds, WithoutAModelNameTheModelFileIsTheDataFileNamePlusModel) {
    scratch_folder folder;
    std::filesystem::create_directory(folder / "sub");
    folder.write("sub/data.txt", two_classes(1, -1));
    // The working directory is changed so that a relative data path can be given. The model lands
    // there under the data file's name without its folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(folder.path());
    svm_train_main({"dummy", "sub/data.txt"}, 1);
    std::filesystem::current_path(previous);
    EXPECT_TRUE(std::filesystem::exists(folder / "data.txt.model"));
    EXPECT_FALSE(std::filesystem::exists(folder / "sub" / "data.txt.model"));
}

TEST(SvmFrontEnds, AModelThatCannotBeSavedFailsTheCall) {
    scratch_folder folder;
    const std::string data = folder.write("d.txt", two_classes(1, -1));
    const std::string model = (folder / "no" / "m.txt").string();
    // A model path inside a missing folder fails the training call, naming that path.
    EXPECT_EQ(failure_of([&] { svm_train_main({"dummy", data, model}, 1); }), "Error: open file failed: " + model);
}

TEST(SvmFrontEnds, ProbabilitiesNeedAModelTrainedWithThem) {
    scratch_folder folder;
    const std::string data = folder.write("d.txt", two_classes(1, -1));
    const std::string model = (folder / "m.txt").string();
    // Trained without -b 1, the model has no probability information, so -b 1 prediction is
    // refused. The message text is kept letter for letter.
    svm_train_main({"dummy", data, model}, 1);
    std::vector<double> values;
    EXPECT_EQ(failure_of([&] {
                  svm_predict_main({"dummy", "-b", "1", data, model, (folder / "p.txt").string()}, values);
              }),
              "Model does not support probabiliy estimates");
}

// The value returned is the probability in the column of label 1, wherever the model keeps
// label 1 (libsvm puts +1 first against -1, otherwise keeps the order of first appearance).
TEST(SvmFrontEnds, ProbabilityOfLabelOneWhateverTheLabelOrder) {
    scratch_folder folder;
    std::vector<std::string> heads;
    // The four label orders are -1 and 1 either way round, then 0 and 1 either way round.
    for (const auto& [first, second] : {std::pair{-1, 1}, std::pair{1, -1}, std::pair{0, 1}, std::pair{1, 0}}) {
        const std::string data = folder.write("d.txt", two_classes(first, second));
        const std::string test = folder.write("t.txt", "0 1:1.5\n0 1:-1.5\n");
        const std::string model = (folder / "m.txt").string(), out = (folder / "p.txt").string();
        // -b 1 trains probability estimates. Every round reuses the same file names, overwriting
        // them.
        svm_train_main({"dummy", "-b", "1", data, model}, 7);
        std::vector<double> values;
        svm_predict_main({"dummy", "-b", "1", test, model, out}, values);
        ASSERT_EQ(values.size(), 2u);
        std::istringstream lines(read_all(out));
        std::string head, word;
        // The output's first line is "labels" followed by the model's label order.
        std::getline(lines, head);
        heads.push_back(head);
        std::istringstream labels(head);
        labels >> word;
        std::size_t column = 0;
        // k counts labels from 1. The same k indexes each prediction line, whose field 0 is the
        // predicted label and whose fields 1 and 2 are the class probabilities.
        for (int label, k = 1; labels >> label; ++k)
            if (label == 1) column = static_cast<std::size_t>(k);
        ASSERT_GT(column, 0u) << head;
        for (double value : values) {
            std::string line;
            std::getline(lines, line);
            std::istringstream fields(line);
            std::vector<double> numbers;
            for (double v; fields >> v;) numbers.push_back(v);
            ASSERT_EQ(numbers.size(), 3u);
            EXPECT_NEAR(value, numbers[column], 1e-5);
        }
        // Test row x = 1.5 lies on label 1's side and x = -1.5 on the other.
        EXPECT_GT(values[0], 0.5) << head;
        EXPECT_LT(values[1], 0.5) << head;
    }
    // +1 is moved before -1 whichever came first, while 0 and 1 keep their order of first
    // appearance.
    EXPECT_EQ(heads, (std::vector<std::string>{"labels 1 -1", "labels 1 -1", "labels 0 1", "labels 1 0"}));
}

// libsvm's loader trusts its file; a model file that is not in the form its writer gives is
// refused before it gets there, as a file that cannot be read.
TEST(SvmFrontEnds, MalformedModelFilesAreRefusedBeforeLibsvmLoadsThem) {
    scratch_folder folder;
    // A complete two-class RBF model with probability parameters and one support vector per class.
    const std::string good =
        "svm_type c_svc\nkernel_type rbf\ngamma 0.5\nnr_class 2\ntotal_sv 2\nrho 0.1\nlabel 1 -1\n"
        "probA -2\nprobB 0.1\nnr_sv 1 1\nSV\n1 1:1 2:0 \n-1 1:-1 \n";
    // Replaces the first occurrence of `from`, which each call below expects to be present.
    auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const std::string data = folder.write("d.txt", "1 1:0.5 2:1\n-1 1:-3\n");
    const std::string out = (folder / "p.txt").string();
    std::vector<double> values;
    // The unaltered model is accepted, so the failures below come from the alterations.
    svm_predict_main({"dummy", "-b", "1", data, folder.write("good.model", good), out}, values);
    EXPECT_EQ(values.size(), 2u);
    // Each variant breaks one rule. The faults are class or vector counts that disagree, a missing
    // header line or SV marker, an extra rho, a repeated label line, a misspelt keyword, and
    // support-vector lines without a label, with falling indices or with a malformed pair. The
    // rest are a regression type with a doubled kernel line or three classes, an unknown kernel
    // and a NaN rho.
    const std::vector<std::string> bad{
        with("nr_class 2", "nr_class 1"),       with("nr_class 2\n", ""),
        with("total_sv 2", "total_sv 3"),       with("nr_sv 1 1", "nr_sv 1 2"),
        with("nr_sv 1 1\n", ""),                with("SV\n", ""),
        with("rho 0.1", "rho 0.1 0.2"),         with("gamma 0.5\n", ""),
        with("label 1 -1", "label 1 -1\nlabel 1 -1"), with("nr_sv", "nr_s\xf6"),
        with("-1 1:-1", "1:-1"),                with("1 1:1 2:0", "1 2:1 1:0"),
        with("1 1:1 2:0", "1 1:1:2"),           with("svm_type c_svc", "svm_type epsilon_svr\nkernel_type rbf"),
        with("kernel_type rbf", "kernel_type gauss"), with("rho 0.1", "rho nan"),
        with("svm_type c_svc\nkernel_type rbf\ngamma 0.5\nnr_class 2", "svm_type epsilon_svr\nkernel_type rbf\ngamma 0.5\nnr_class 3"),
    };
    for (const std::string& text : bad) {
        const std::string model = folder.write("bad.model", text);
        // Every variant gets the message of a model file that cannot be opened.
        EXPECT_EQ(failure_of([&] { svm_predict_main({"dummy", data, model, out}, values); }),
                  "can't open model file: " + model)
            << text;
    }
}

}  // namespace
