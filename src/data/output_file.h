// Writing a data file without ever losing the one it replaces: the text goes to a new
// temporary file beside the target, which is renamed over the target only when complete.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace velquor {

class replacing_output {
public:
    replacing_output() = default;
    replacing_output(const replacing_output&) = delete;
    replacing_output& operator=(const replacing_output&) = delete;
    ~replacing_output();

    // Creates the temporary file beside the target (the file a link names); a device or a
    // pipe is opened directly instead. False when the target could not be opened for writing
    // (empty path, a folder, a file that may not be written) or the temporary file cannot be
    // created (for example a missing folder).
    bool open(const std::string& path);
    void write(std::string_view text);
    void write(char c);
    // Closes the temporary file and renames it over the target; throws
    // "Error: cannot write file " + path when either fails (the target is then unchanged).
    void commit();

private:
    std::FILE* file_ = nullptr;
    std::string path_;
    std::filesystem::path target_, temporary_;  // as the system takes them
    bool failed_ = false;
};

// True when both paths name one existing file (by identity, so another spelling of the same
// path or a link counts), or when the texts are equal.
bool same_file(const std::string& a, const std::string& b);

}  // namespace velquor
