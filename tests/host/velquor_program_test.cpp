// The velquor program as a user runs it: output on standard output only, exit statuses.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace {
struct Outcome {
    int status;
    std::string out;
};

// Runs a shell command line; standard error is dropped.
Outcome run(const std::string& command) {
    Outcome r{-1, ""};
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

const std::string k_program = VELQUOR_PROGRAM;
const std::string k_test_addin = std::string("VELQUOR_ADDIN=") + VELQUOR_TEST_ADDIN + " ";
}  // namespace

TEST(VelquorProgram, CallVersionPrintsOneQuotedCell) {
    Outcome r = run(k_program + " call version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("\"Velquor 2.00 is built on ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);  // the add-in's own lines went to standard error
}

TEST(VelquorProgram, CommandsAndExitStatuses) {
    Outcome widened = run(k_test_addin + k_program + " call test_table_widening --caller 3x3");
    EXPECT_EQ(widened.status, 0);
    EXPECT_EQ(widened.out, "1,\"b\",\"\"\nTRUE,#DIV/0!,\"\"\n\"\",\"\",\"\"\n");
    EXPECT_EQ(run(k_test_addin + k_program + " call test_echo_text 1e20").out, "\"1E+20\"\n");
    EXPECT_EQ(run(k_test_addin + k_program + " call test_echo_text 5 --wizard").out, "TRUE\n");
    EXPECT_EQ(run(k_test_addin + k_program + " call test_throw_int").out, "#VALUE!\n");
    EXPECT_EQ(run(k_test_addin + k_program + " help test_echo_text").out,
              "\"test_echo_text\",\" Returns its text argument. \",\n\"inputText\",\" The text. . \",\"Q\"\n");
    std::string listing = run(k_test_addin + k_program + " functions").out;
    EXPECT_NE(listing.find("test_mixed_kinds\tQQBBB\tinputData, lower, upper, numBins\n"), std::string::npos);
    EXPECT_EQ(listing.rfind("function_list\tQ\t\n", 0), 0u);

    EXPECT_EQ(run(k_program).status, 2);
    EXPECT_EQ(run(k_program + " call version 1").status, 2);
    EXPECT_EQ(run(k_program + " call no_such_function").status, 2);
    EXPECT_EQ(run(k_program + " call version --caller 0x1").status, 2);
    EXPECT_EQ(run(k_program + " call test_echo_text @/no/such/file.csv").status, 2);
    EXPECT_EQ(run("VELQUOR_ADDIN=/no/such/addin.xll " + k_program + " call version").status, 1);
}
