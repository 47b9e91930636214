// A temporary folder for the fixture files of one test, removed with the test.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"
#include "tests/support/thrown_text.h"

class TempFolder : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (scratch_ / name).string(); }

    // Writes the bytes exactly as given and returns the path.
    std::string write(const std::string& name, const std::string& bytes) const { return scratch_.write(name, bytes); }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    scratch_folder scratch_;
    const std::filesystem::path& folder_ = scratch_.path();
};

