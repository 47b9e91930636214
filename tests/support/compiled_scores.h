// Tests of generated C scoring code: compiles a C program with the test's C compiler (the
// including test defines VELQUOR_TEST_CC), runs it and reads the numbers it prints.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"

// Fails the test (and returns no number) when the program does not build or run.
inline std::vector<double> compiled_scores(const std::string& c_source) {
    scratch_folder folder;
    const std::string source = folder.write("score.c", c_source);
    const std::string program = (folder / "score").string(), output = (folder / "out.txt").string();
    std::vector<double> scores;
    if (std::system((std::string(VELQUOR_TEST_CC) + " -o " + program + " " + source + " -lm").c_str()) != 0 ||
        std::system((program + " > " + output).c_str()) != 0) {
        ADD_FAILURE() << "the scoring program did not build or run";
        return scores;
    }
    std::ifstream in(output);
    for (double v; in >> v;) scores.push_back(v);
    return scores;
}
