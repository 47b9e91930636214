// Tests of generated C scoring code: compiles a C program with the test's C compiler (the
// including test defines VELQUOR_TEST_CC), runs it and reads the numbers it prints. For the
// Windows build the compiler is the cross compiler, run from Wine as a program of the
// machine; it is given file names relative to its working folder, which it shares.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/program_run.h"

// Fails the test (and returns no number) when the program does not build or run.
inline std::vector<double> compiled_scores(const std::string& c_source) {
    scratch_folder folder;
    folder.write("score.c", c_source);
#ifdef _WIN32
    // Correctly rounded printf, as glibc's.
    const std::vector<std::string> build{VELQUOR_TEST_CC, "-D__USE_MINGW_ANSI_STDIO=1", "-o", "score.exe", "score.c"};
    const std::string program = (folder / "score.exe").string();
#else
    const std::vector<std::string> build{VELQUOR_TEST_CC, "-o", "score", "score.c", "-lm"};
    const std::string program = (folder / "score").string();
#endif
    program_test::Options in_folder;
    in_folder.working = folder.path();
    const program_test::Outcome built = program_test::run_program(build, in_folder);
    std::vector<double> scores;
    if (built.status != 0) {
        ADD_FAILURE() << "the scoring program did not build: " << built.err;
        return scores;
    }
    const program_test::Outcome ran = program_test::run_program({program}, in_folder);
    if (ran.status != 0) {
        ADD_FAILURE() << "the scoring program did not run: " << ran.err;
        return scores;
    }
    std::istringstream in(ran.out);
    for (double v; in >> v;) scores.push_back(v);
    return scores;
}
