// A temporary folder for the fixture files of one test, removed with the test.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include <gtest/gtest.h>

class TempFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        folder_ = std::filesystem::temp_directory_path() /
                  ("velquor-data-" + std::to_string(seed()) + "-" + std::to_string(seed()));
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::string path(const std::string& name) const { return (folder_ / name).string(); }

    // Writes the bytes exactly as given and returns the path.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::ofstream out(path(name), std::ios::binary | std::ios::trunc);
        out << bytes;
        return path(name);
    }

    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path folder_;
};

// The message of a text thrown by the call, whichever of the add-in's forms it takes.
template <typename Call>
std::string thrown_text(Call&& call) {
    try {
        call();
    } catch (const std::string& s) {
        return s;
    } catch (const char* s) {
        return s;
    } catch (const std::exception& e) {
        return std::string("std::exception: ") + e.what();
    }
    return "(nothing thrown)";
}
