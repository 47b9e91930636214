// The velquor program as a user runs it: output on standard output only, exit statuses.
#include <gtest/gtest.h>

#include <string>

#include "tests/host/program_run.h"

namespace {
// Runs a shell command line; standard error is dropped.
program_test::Outcome run(const std::string& command) { return program_test::capture(command + " 2>/dev/null"); }

const std::string k_program = VELQUOR_PROGRAM;
const std::string k_test_addin = std::string("VELQUOR_ADDIN=") + VELQUOR_TEST_ADDIN + " ";
}  // namespace

TEST(VelquorProgram, CallVersionPrintsOneQuotedCell) {
    program_test::Outcome r = run(k_program + " call version");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("\"Velquor 2.00 is built on ", 0), 0u) << r.out;
    EXPECT_EQ(r.out.back(), '\n');
    EXPECT_EQ(r.out.find('\n'), r.out.size() - 1);  // the add-in's own lines went to standard error
}

TEST(VelquorProgram, CommandsAndExitStatuses) {
    program_test::Outcome widened = run(k_test_addin + k_program + " call test_table_widening --caller 3x3");
    EXPECT_EQ(widened.status, 0);
    EXPECT_EQ(widened.out, "1,\"b\",\"\"\nTRUE,#DIV/0!,\"\"\n\"\",\"\",\"\"\n");
    EXPECT_EQ(run(k_test_addin + k_program + " call test_echo_text 1e20").out, "\"1E+20\"\n");
    EXPECT_EQ(run(k_test_addin + k_program + " call test_echo_text 5 --wizard").out, "TRUE\n");
    EXPECT_EQ(run(k_test_addin + k_program + " call test_throw_int").out, "#VALUE!\n");
    EXPECT_EQ(run(k_test_addin + k_program + " help test_echo_text").out,
              "\"test_echo_text\",\" Returns its text argument. \",\n\"inputText\",\" The text. . \",\"Q\"\n");
    std::string listing = run(k_test_addin + k_program + " functions").out;
    EXPECT_NE(listing.find("test_mixed_kinds\tQQBBB\tinputData, lower, upper, numBins\n"), std::string::npos);
    EXPECT_NE(listing.find("\nfunction_list\tQ\t\n"), std::string::npos);  // other modules register before it

    EXPECT_EQ(run(k_program).status, 2);
    EXPECT_EQ(run(k_program + " call version 1").status, 2);
    EXPECT_EQ(run(k_program + " call no_such_function").status, 2);
    EXPECT_EQ(run(k_program + " call version --caller 0x1").status, 2);
    EXPECT_EQ(run(k_program + " call test_echo_text @/no/such/file.csv").status, 2);
    EXPECT_EQ(run("VELQUOR_ADDIN=/no/such/addin.xll " + k_program + " call version").status, 1);
}

// The add-in's lines are debugger output: silent unless asked for; the host's own messages
// are always shown.
TEST(VelquorProgram, DebuggerOutputOnlyOnRequest) {
    program_test::Folder folder;
    const std::string lines = "Standard error stream sent to the debugger output\nReleasing resources\n";

    program_test::Outcome quiet = program_test::run(k_program + " call version", folder);
    EXPECT_EQ(quiet.status, 0);
    EXPECT_EQ(quiet.out.rfind("\"Velquor 2.00 is built on ", 0), 0u) << quiet.out;
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(program_test::run(k_program + " help version", folder).err, "");

    for (const std::string& asked : {k_program + " --debug call version", k_program + " call version --debug",
                                     "VELQUOR_DEBUG=1 " + k_program + " call version"}) {
        program_test::Outcome shown = program_test::run(asked, folder);
        EXPECT_EQ(shown.err, lines) << asked;
        EXPECT_EQ(shown.out, quiet.out.substr(0, quiet.out.find(" is built on "))
                                 + shown.out.substr(shown.out.find(" is built on ")))
            << asked;
    }
    // After "--" the word is an argument, not the option.
    EXPECT_EQ(program_test::run(k_test_addin + k_program + " call test_echo_text -- --debug", folder).out,
              "\"--debug\"\n");

    program_test::Outcome unknown = program_test::run(k_program + " call no_such_function", folder);
    EXPECT_EQ(unknown.status, 2);
    EXPECT_EQ(unknown.err.rfind("velquor: ", 0), 0u) << unknown.err;
    EXPECT_EQ(unknown.err.find("Standard error stream"), std::string::npos);
}
