// Running the velquor program from a test: its exit status and output streams.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/scratch_folder.h"

namespace program_test {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

inline void write_file(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder, removed with its files at the end of the test.
using Folder = scratch_folder;

// Runs a shell command line; keeps its exit status and standard output.
inline Outcome capture(const std::string& line) {
    Outcome r;
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) r.out.append(buffer.data(), n);
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Runs a shell command line with `working` (else `folder`) as working folder, keeping standard
// error too (in a file of `folder` meanwhile).
inline Outcome run(const std::string& command, const Folder& folder, const std::filesystem::path& working = {}) {
    std::filesystem::path err = folder / "stderr.txt";
    const std::string where = (working.empty() ? folder.path() : working).string();
    Outcome r = capture("cd '" + where + "' && " + command + " 2>'" + err.string() + "'");
    r.err = read_file(err);
    std::filesystem::remove(err);
    return r;
}

// A shell prefix that holds what follows to `megabytes` of address space (RLIMIT_AS), so a
// program that would take more fails its allocation instead of exhausting the machine. Empty
// under AddressSanitizer, whose shadow memory reserves far more address space than any such
// limit: there the test runs unlimited and checks only what the program wrote.
#if defined(__SANITIZE_ADDRESS__)
#define VELQUOR_TEST_ADDRESS_LIMIT 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELQUOR_TEST_ADDRESS_LIMIT 0
#endif
#endif
#ifndef VELQUOR_TEST_ADDRESS_LIMIT
#define VELQUOR_TEST_ADDRESS_LIMIT 1
#endif
inline std::string within_address_space(std::size_t megabytes) {
    if (!VELQUOR_TEST_ADDRESS_LIMIT) return "";
    return "ulimit -v " + std::to_string(megabytes * 1024) + " && ";
}

}  // namespace program_test
