// The velquor program as a user runs it: output on standard output only, exit statuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <utility>

#include "tests/support/program_run.h"

namespace {
using Words = std::vector<std::string>;

const std::string k_program = VELQUOR_PROGRAM;
const program_test::Options k_test_addin{{}, {{"VELQUOR_ADDIN", VELQUOR_TEST_ADDIN}}};

// Runs velquor with the words after its name.
program_test::Outcome run(const Words& words, const program_test::Options& options = {}) {
    Words command{k_program};
    command.insert(command.end(), words.begin(), words.end());
    return program_test::run_program(command, options);
}

program_test::Options with_environment(const std::string& name, const std::string& value) {
    return program_test::Options{{}, {{name, value}}};
}

// Builds one linear regression; its handle's number is handle_number of the outcome.
const Words k_build_model{"call", "linear_reg", "{\"x\";1;2;3;4;5}", "{\"y\";2;4.5;6;8.5;10}"};

unsigned long long handle_number(const program_test::Outcome& r) {
    static const std::regex handle_cell("\"linearRegModel->([0-9]+)\"");
    std::smatch m;
    const std::string first = r.out.substr(0, r.out.find(','));
    if (!std::regex_match(first, m, handle_cell)) {
        ADD_FAILURE() << r.out.substr(0, 200) << r.err;
        return 0;
    }
    return std::stoull(m[1]);
}
}  // namespace

TEST(VelquorProgram, CallVersionPrintsOneQuotedCell) {
    program_test::Outcome r = run({"call", "version"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("\"Velquor 2.00 is built on ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);  // the add-in's own lines went to standard error
}

TEST(VelquorProgram, CommandsAndExitStatuses) {
    program_test::Outcome widened = run({"call", "test_table_widening", "--caller", "3x3"}, k_test_addin);
    EXPECT_EQ(widened.status, 0);
    EXPECT_EQ(widened.out, "1,\"b\",\"\"\nTRUE,#DIV/0!,\"\"\n\"\",\"\",\"\"\n");
    EXPECT_EQ(run({"call", "test_echo_text", "1e20"}, k_test_addin).out, "\"1E+20\"\n");
    EXPECT_EQ(run({"call", "test_echo_text", "5", "--wizard"}, k_test_addin).out, "TRUE\n");
    EXPECT_EQ(run({"call", "test_throw_int"}, k_test_addin).out, "#VALUE!\n");
    // Printed as Excel stores them: no value at all and an infinity or NaN as #NUM!, a subnormal
    // number as 0.
    program_test::Outcome none = run({"call", "test_no_value"}, k_test_addin);
    EXPECT_EQ(none.status, 0);
    EXPECT_EQ(none.out, "#NUM!\n");
    EXPECT_EQ(none.err, "velquor: test_no_value returned no value (#NUM!)\n");
    EXPECT_EQ(run({"call", "test_special_numbers"}, k_test_addin).out, "#NUM!\n#NUM!\n#NUM!\n0\n0\n2.2250738585072014e-308\n");
    EXPECT_EQ(run({"help", "test_echo_text"}, k_test_addin).out,
              "\"test_echo_text\",\" Returns its text argument. \",\n\"inputText\",\" The text. . \",\"Q\"\n");
    std::string listing = run({"functions"}, k_test_addin).out;
    EXPECT_NE(listing.find("test_mixed_kinds\tQQBBB\tinputData, lower, upper, numBins\n"), std::string::npos);
    EXPECT_NE(listing.find("\nfunction_list\tQ\t\n"), std::string::npos);  // other modules register before it

    EXPECT_EQ(run({}).status, 2);
    EXPECT_EQ(run({"call", "version", "1"}).status, 2);
    EXPECT_EQ(run({"call", "no_such_function"}).status, 2);
    EXPECT_EQ(run({"call", "version", "--caller", "0x1"}).status, 2);
    // A calling range of a book's largest array range; matrix_t answers at its own size.
    program_test::Outcome widest = run({"call", "matrix_t", "1", "--caller", "1024x16384"});
    EXPECT_EQ(widest.status, 0) << widest.err;
    EXPECT_EQ(widest.out, "1\n");
    EXPECT_EQ(run({"call", "test_echo_text", "@/no/such/file.csv"}, k_test_addin).status, 2);
    EXPECT_EQ(run({"call", "version"}, with_environment("VELQUOR_ADDIN", "/no/such/addin.xll")).status, 1);
}

// The shipped add-in registers every one of its functions through the program, where it was
// built and copied to a folder named "Łódź Привет", which no ANSI code page can show whole, named
// through VELQUOR_ADDIN. On Windows that takes the variable read as UTF-16 and the add-in's own
// file name reaching xlfRegister untouched (the host refuses a registration under another name).
TEST(VelquorProgram, FunctionsListsEveryRegisteredFunction) {
    program_test::Folder folder;
    const std::filesystem::path place = folder.path() / std::filesystem::u8path(
        "\xC5\x81\xC3\xB3" "d\xC5\xBA \xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82");
    std::filesystem::create_directory(place);
    std::filesystem::copy_file(VELQUOR_ADDIN_FILE, place / "Velquor.xll");
    const std::pair<std::string, program_test::Options> places[] = {
        {"where it was built", {{}, {{"VELQUOR_DEBUG", ""}}}},
        {"copied", {{}, {{"VELQUOR_ADDIN", (place / "Velquor.xll").u8string()}, {"VELQUOR_DEBUG", ""}}}}};
    for (const auto& [where, options] : places) {
        SCOPED_TRACE(where);
        program_test::Outcome r = run({"functions"}, options);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
        std::size_t lines = 0;
        for (char c : r.out) lines += c == '\n';
        EXPECT_EQ(lines, 208u) << r.out;
        EXPECT_NE(r.out.find("version\tQ\t\n"), std::string::npos);

        program_test::Outcome version = run({"call", "version"}, options);
        EXPECT_EQ(version.status, 0);
        EXPECT_EQ(version.err, "");
        EXPECT_EQ(version.out.rfind("\"Velquor 2.00 is built on ", 0), 0u) << version.out;
    }
}

// Words reach the add-in as UTF-8, whatever the system's own code page, and its answer comes
// back as the same bytes: "café – 5 €" (é, the en dash and the euro sign are in Windows-1252),
// read from the command line and from a file whose name is not ASCII either.
TEST(VelquorProgram, Utf8WordsAndFileNamesRoundTrip) {
    const std::string text = "caf\xC3\xA9 \xE2\x80\x93 5 \xE2\x82\xAC";
    program_test::Outcome r = run({"call", "test_echo_text", text}, k_test_addin);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "\"" + text + "\"\n");

    program_test::Folder folder;
    const std::string name = "donn\xC3\xA9" "es \xE2\x82\xAC.csv";
    program_test::write_file(folder.path() / std::filesystem::u8path(name), "\"" + text + "\"\n");
    program_test::Options in_folder = k_test_addin;
    in_folder.working = folder.path();
    program_test::Outcome from_file = run({"call", "test_echo_text", "@" + name}, in_folder);
    EXPECT_EQ(from_file.status, 0) << from_file.err;
    EXPECT_EQ(from_file.out, "\"" + text + "\"\n");
}

// The add-in's lines are debugger output: silent unless asked for; the host's own messages
// are always shown.
TEST(VelquorProgram, DebuggerOutputOnlyOnRequest) {
    // One help text is longer than Excel takes at registration: its cut is noted.
    const std::string cut = "Registering model_save_scoring_code: the help of model cut to Excel's 255 characters\n";
#ifdef _WIN32
    // On Windows the add-in also puts its own folder on PATH, and says so.
    const std::string lines =
        "Standard error stream sent to the debugger output\n PATH set successfully \n" + cut + "Releasing resources\n";
#else
    const std::string lines = "Standard error stream sent to the debugger output\n" + cut + "Releasing resources\n";
#endif

    program_test::Outcome quiet = run({"call", "version"});
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out.rfind("\"Velquor 2.00 is built on ", 0), 0u) << quiet.out;
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(run({"help", "version"}).err, "");

    const std::pair<Words, program_test::Options> asked[] = {
        {{"--debug", "call", "version"}, {}},
        {{"call", "version", "--debug"}, {}},
        {{"call", "version"}, with_environment("VELQUOR_DEBUG", "1")}};
    for (const auto& [words, options] : asked) {
        program_test::Outcome shown = run(words, options);
        EXPECT_EQ(shown.err, lines) << words[0];
        EXPECT_EQ(shown.out, quiet.out.substr(0, quiet.out.find(" is built on "))
                                 + shown.out.substr(shown.out.find(" is built on ")))
            << words[0];
    }
    // After "--" the word is an argument, not the option.
    EXPECT_EQ(run({"call", "test_echo_text", "--", "--debug"}, k_test_addin).out, "\"--debug\"\n");

    program_test::Outcome unknown = run({"call", "no_such_function"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.rfind("velquor: ", 0), 0u) << unknown.err;
    EXPECT_EQ(unknown.err.find("Standard error stream"), std::string::npos);
}

// A workbook keeps its formulas' values when saved, handle texts among them, and Excel does not
// recalculate them on reopening: a handle of one session must name no model of another. Each
// process numbers its handles from its own random start (VELQUOR_FIRST_HANDLE fixes it), so a
// text from another process finds nothing, even after this one built models of its own.
TEST(VelquorProgram, HandlesOfOneProcessNameNoModelOfAnother) {
    const program_test::Options random_start = with_environment("VELQUOR_FIRST_HANDLE", "");
    const unsigned long long first = handle_number(run(k_build_model, random_start));
    const unsigned long long second = handle_number(run(k_build_model, random_start));
    for (unsigned long long n : {first, second}) {
        EXPECT_GE(n, 1u);
        EXPECT_LE(n, 1ull << 30);
    }
    EXPECT_NE(first, second);
    EXPECT_EQ(handle_number(run(k_build_model, with_environment("VELQUOR_FIRST_HANDLE", "7"))), 7u);

    // Another session builds two models on other data, then scores with the first session's
    // text (as a reopened workbook's formula would) and with its own.
    const std::string saved = "linearRegModel->" + std::to_string(first);
    program_test::Folder folder;
    program_test::write_file(folder / "book.csv",
                             "\"=linear_reg({\"\"x\"\";1;2;3;4;5},{\"\"y\"\";9;7;5;3;1})\",,,,,,,"
                             "\"=linear_reg({\"\"x\"\";1;2;3;4;5},{\"\"y\"\";1;1;2;2;3})\",,,,,,,"
                             "\"=model_score(\"\"" + saved + "\"\",{\"\"x\"\";6})\","
                             "\"=model_score(A1,{\"\"x\"\";6})\"\n");
    program_test::Options in_folder = random_start;
    in_folder.working = folder.path();
    program_test::Outcome sheet = run({"sheet", "book.csv"}, in_folder);
    ASSERT_EQ(sheet.status, 0) << sheet.err;
    const std::string first_row = sheet.out.substr(0, sheet.out.find('\n'));
    EXPECT_NE(first_row.find(",\"Error: could not find \"\"" + saved +
                             "\"\" for linearRegModel; please rebuild the model.\",\"Y Predicted\""),
              std::string::npos)
        << first_row;
    // Its own model scores: y = 11 - 2x at x = 6.
    const std::string second_row = sheet.out.substr(first_row.size() + 1, sheet.out.find('\n', first_row.size() + 1) - first_row.size() - 1);
    EXPECT_EQ(second_row.substr(second_row.rfind(',') + 1), "-1") << second_row;
}

// A VELQUOR_FIRST_HANDLE that names no first number is said in one line on standard error, with
// --debug or without (before: only in the debugger output, so unseen), and the numbers start at
// random as when it is unset.
TEST(VelquorProgram, AFirstHandleOutsideItsRangeIsSaidAndStartsAtRandom) {
    for (const std::string value : {"0", "abc", "1073741825", "-3"}) {
        SCOPED_TRACE(value);
        const std::string line = "VELQUOR_FIRST_HANDLE=" + value +
                                 " is not a number from 1 to 1073741824; handles start at a random number\n";
        const program_test::Options options = with_environment("VELQUOR_FIRST_HANDLE", value);
        program_test::Outcome r = run(k_build_model, options);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, line);
        const unsigned long long n = handle_number(r);
        EXPECT_GE(n, 1u);
        EXPECT_LE(n, 1ull << 30);

        Words debug{"--debug"};
        debug.insert(debug.end(), k_build_model.begin(), k_build_model.end());
        const std::string shown = run(debug, options).err;
        const std::size_t at = shown.find(line);
        EXPECT_TRUE(at != std::string::npos && shown.find(line, at + 1) == std::string::npos) << shown;
    }
    // The range's last number is taken, and says nothing.
    program_test::Outcome last = run(k_build_model, with_environment("VELQUOR_FIRST_HANDLE", "1073741824"));
    EXPECT_EQ(handle_number(last), 1073741824u);
    EXPECT_EQ(last.err, "");
}

// The usage text follows only a malformed command line. A well-formed one naming a function the
// add-in lacks, too many arguments or a file the host refuses gets its message alone (before:
// the whole usage text after it); the exit status is 2 either way.
TEST(VelquorProgram, UsageTextOnlyAfterAMalformedCommandLine) {
    program_test::Folder folder;
    program_test::write_file(folder / "book.csv", "=test_echo_text(1)\n");
    program_test::write_file(folder / "open.csv", "\"not closed\n");
    std::filesystem::create_directory(folder / "data");
    program_test::Options in_folder = k_test_addin;
    in_folder.working = folder.path();
    const std::string unknown =
        "velquor: no function named no_such_function is registered; `velquor functions` lists them\n";
    const std::pair<Words, std::string> alone[] = {
        {{"call", "no_such_function", "1"}, unknown},
        {{"help", "no_such_function"}, unknown},
        {{"call", "test_echo_text", "1", "2"}, "velquor: test_echo_text takes 1 argument(s), 2 given\n"},
        {{"call", "test_echo_text", "@absent.csv"}, "velquor: cannot read absent.csv\n"},
        {{"call", "test_echo_text", "@open.csv"}, "velquor: CSV line 1: a quoted field is not closed\n"},
        {{"sheet", "absent.csv"}, "velquor: cannot read absent.csv\n"},
        {{"call", "test_echo_text", "@data"}, "velquor: cannot read data: it is a folder\n"},
        {{"sheet", "data"}, "velquor: cannot read data: it is a folder\n"},
#ifdef __linux__
        // Opens as a file, then fails at its first read.
        {{"call", "test_echo_text", "@/proc/self/mem"}, "velquor: cannot read /proc/self/mem: Input/output error\n"},
#endif
        {{"sheet", "book.csv", "--out", "book.csv"}, "velquor: --out book.csv is the book itself\n"},
    };
    for (const auto& [words, message] : alone) {
        program_test::Outcome r = run(words, in_folder);
        EXPECT_EQ(r.status, 2) << words[1];
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, message);
    }

    const std::string usage = run({"--help"}).out;
    ASSERT_EQ(usage.rfind("usage: velquor ", 0), 0u) << usage;
    const std::pair<Words, std::string> malformed[] = {
        {{}, ""},
        {{"bogus"}, "velquor: unknown command bogus\n"},
        {{"call"}, "velquor: call wants a function name\n"},
        {{"call", "test_echo_text", "--bad"},
         "velquor: unknown option --bad (put -- before an argument that begins with --)\n"},
        {{"call", "test_echo_text", "--caller", "0x1"},
         "velquor: --caller wants RxC (rows x columns within the sheet), not '0x1'\n"},
        {{"call", "test_echo_text", "{1,2"}, "velquor: bad array constant {1,2: it must be enclosed in { }\n"},
        {{"call", "test_echo_text", "--caller", "1025x16384"},
         "velquor: --caller 1025x16384 spans 16793600 cells; a calling range holds at most 16777216 cells, as a "
         "book's array range does\n"},
        {{"sheet", "book.csv", "--bad"}, "velquor: unknown option --bad\n"},
        {{"functions", "x"}, "velquor: functions takes no argument\n"},
    };
    for (const auto& [words, message] : malformed) {
        program_test::Outcome r = run(words, in_folder);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, message + usage);
    }
}

// Output that cannot be written is a failure, said on standard error (before: nothing said and
// status 0); a reader that stops early ends velquor quietly, as it ends other programs.
TEST(VelquorProgram, OutputThatCannotBeWrittenIsAFailure) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows has no /dev/full";
#else
    program_test::Folder folder;
    program_test::write_file(folder / "book.csv", "=version()\n");
    const std::string velquor = "'" + k_program + "' ";
    const std::pair<std::string, std::string> commands[] = {
        {"call version", "the result "}, {"functions", "the function list "}, {"help version", "the help "},
        {"sheet book.csv", "the sheet "}, {"--help", ""}};
    for (const auto& [words, what] : commands) {
        program_test::Outcome r = program_test::run(velquor + words + " > /dev/full", folder);
        EXPECT_EQ(r.status, 1) << words;
        EXPECT_EQ(r.err, "velquor: cannot write " + what + "to standard output: No space left on device\n");
    }
    // Started without standard output (before: status 0).
    program_test::Outcome closed = program_test::run(velquor + "call version >&-", folder);
    EXPECT_EQ(closed.status, 1);
    EXPECT_EQ(closed.err, "velquor: cannot write the result to standard output: Bad file descriptor\n");

    // The first of 2000 rows of the identity matrix, then the reader is gone: SIGPIPE ends velquor
    // at its default; ignored, the write fails with EPIPE and velquor ends with status 1.
    std::string first_row = "1";
    for (int i = 1; i < 2000; ++i) first_row += ",0";
    for (const std::string trap : {"", "trap '' PIPE; "}) {
        program_test::Outcome r = program_test::run(
            "{ " + trap + velquor + "call matrix_I 2000; echo $? > status; } | head -1", folder);
        EXPECT_EQ(r.out, first_row + "\n") << trap;
        EXPECT_EQ(r.err, "") << trap;
        const std::string status = program_test::read_file(folder / "status");
        // Where the test runs with SIGPIPE ignored, both lines take the EPIPE path.
        if (trap.empty()) EXPECT_TRUE(status == "141\n" || status == "1\n") << status;
        else EXPECT_EQ(status, "1\n");
    }
#endif
}
