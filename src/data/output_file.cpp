#include "data/output_file.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "core/error.h"
#include "core/file_names.h"

namespace velquor {

replacing_output::~replacing_output() {
    if (file_) {
        std::fclose(file_);
        if (!temporary_.empty()) remove_file(temporary_);
    }
}

bool replacing_output::open(const std::string& path) {
    static std::atomic<unsigned> counter{0};
    namespace fs = std::filesystem;
    if (path.empty()) return false;
    std::error_code error;  // a path that does not exist sets it too
    // A link is followed, so that the file it names is the one replaced.
    path_ = path;
    target_ = native_file_name(path);
    if (target_.empty()) return false;  // a name that names no file, never one beside it
    if (fs::is_symlink(fs::symlink_status(target_, error))) {
        target_ = long_form(fs::canonical(target_, error));
        if (error) return false;
    }
    // An existing target must be a file that could be opened for writing as it stands.
    const fs::file_status target = fs::status(target_, error);
    const bool exists = fs::exists(target);
    if (exists) {
        std::FILE* probe = fs::is_directory(target) ? nullptr : open_file(target_, "r+b");
        if (!probe) return false;
        std::fclose(probe);
    }
    temporary_.clear();
    failed_ = false;
    // A device or a pipe is written to as it stands; only a regular file is replaced.
    if (exists && !fs::is_regular_file(target)) {
        file_ = open_file(target_, "wb");
        return file_ != nullptr;
    }
    const auto stamp = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100 && !file_; ++attempt) {
        fs::path temporary = target_;
        temporary += ".tmp" + std::to_string(stamp % 1000000007ULL) + "-" + std::to_string(counter++);
        temporary_ = long_form(temporary);
        // Created here and now, never an existing file of that name.
        file_ = create_new_file(temporary_);
        if (!file_ && errno != EEXIST) break;
    }
    if (!file_) return false;
    if (exists) fs::permissions(temporary_, target.permissions(), error);
    std::setvbuf(file_, nullptr, _IOFBF, std::size_t(1) << 20);
    return true;
}

void replacing_output::write(std::string_view text) {
    if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
}

void replacing_output::write(char c) {
    if (std::fputc(c, file_) == EOF) failed_ = true;
}

void replacing_output::commit() {
    bool ok = std::fclose(file_) == 0 && !failed_;
    file_ = nullptr;
    std::error_code error;
    if (ok && !temporary_.empty())
        std::filesystem::rename(temporary_, target_, error);
    if (!ok || error) {
        if (!temporary_.empty()) remove_file(temporary_);
        throw velquor::error(std::string("Error: cannot write file ") + path_);
    }
}

bool same_file(const std::string& a, const std::string& b) {
    if (a == b) return true;
    std::error_code error;
    bool same = std::filesystem::equivalent(native_file_name(a), native_file_name(b), error);
    return !error && same;
}

}  // namespace velquor
