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
    program_test::Options in_folder;
    in_folder.working = folder.path();
#ifdef _WIN32
    // Wine starts a program of the machine (the cross compiler) but cannot wait for it or see
    // its exit status: a shell of the machine runs it in the folder, which it shares, and
    // leaves the status in a file, renamed into place when complete. printf correctly rounded.
    const std::string line = std::string("PATH=/usr/bin:/bin ") + VELQUOR_TEST_CC +
                             " -D__USE_MINGW_ANSI_STDIO=1 -o score.exe score.c >build.txt 2>&1;"
                             " echo $? >status.tmp && mv status.tmp status.txt";
    program_test::run_program({"Z:/bin/sh", "-c", line}, in_folder);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    while (!std::filesystem::exists(folder / "status.txt") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    program_test::Outcome built;
    built.status = std::atoi(program_test::read_file(folder / "status.txt").c_str());
    if (!std::filesystem::exists(folder / "status.txt")) built.status = -1;
    built.err = program_test::read_file(folder / "build.txt");
    const std::string program = (folder / "score.exe").string();
#else
    const program_test::Outcome built =
        program_test::run_program({VELQUOR_TEST_CC, "-o", "score", "score.c", "-lm"}, in_folder);
    const std::string program = (folder / "score").string();
#endif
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
