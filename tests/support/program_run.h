// Running a program from a test, without a shell: its exit status and output streams.
#pragma once

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/scratch_folder.h"

// AddressSanitizer's shadow memory reserves far more address space than any limit a test would
// set: under it a program runs unlimited and the test checks only what it wrote.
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

namespace program_test {

struct Outcome {
    int status = -1;  // -1: did not start, was killed or ran out of time
    std::string out;
    std::string err;
};

struct Options {
    using Environment = std::vector<std::pair<std::string, std::string>>;
    Options() = default;
    Options(std::filesystem::path working_folder, Environment changes = {})
        : working(std::move(working_folder)), environment(std::move(changes)) {}

    std::filesystem::path working;  // else the test's own
    Environment environment;        // set for the program; "" removes
    int timeout_seconds = 300;
    // Address space the program may take (RLIMIT_AS), so that one which would take more fails its
    // allocation instead of exhausting the machine; 0 for no limit. Linux only, and not under
    // AddressSanitizer.
    std::size_t address_space_megabytes = 0;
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

#ifdef _WIN32

inline std::wstring wide(const std::string& utf8) {
    if (utf8.empty()) return std::wstring();
    int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
    return out;
}

// One word of a command line as CommandLineToArgvW and the C runtime read it back.
inline std::wstring quoted_word(const std::wstring& word) {
    if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return word;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : word) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        out.push_back(c);
    }
    out.append(2 * backslashes, L'\\');
    return out + L"\"";
}

inline HANDLE inheritable_file(const std::filesystem::path& path, bool write) {
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    return CreateFileW(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                       write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

inline int start_and_wait(const std::vector<std::string>& command, const Options& options,
                          const std::filesystem::path& out, const std::filesystem::path& err) {
    std::wstring line;
    for (const std::string& word : command) line += (line.empty() ? L"" : L" ") + quoted_word(wide(word));
    // The environment block: this process's, with the changes, sorted as Windows wants it.
    std::map<std::wstring, std::wstring> variables;
    wchar_t* block = GetEnvironmentStringsW();
    for (const wchar_t* p = block; p && *p; p += wcslen(p) + 1) {
        std::wstring entry(p);
        std::size_t eq = entry.find(L'=', 1);
        if (eq != std::wstring::npos) variables[entry.substr(0, eq)] = entry.substr(eq + 1);
    }
    if (block) FreeEnvironmentStringsW(block);
    for (const auto& [name, value] : options.environment) {
        for (auto it = variables.begin(); it != variables.end();)
            it = _wcsicmp(it->first.c_str(), wide(name).c_str()) == 0 ? variables.erase(it) : std::next(it);
        if (!value.empty()) variables[wide(name)] = wide(value);
    }
    std::wstring environment;
    for (const auto& [name, value] : variables) environment += name + L"=" + value + L'\0';
    environment += L'\0';

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inheritable_file(L"NUL", false);
    startup.hStdOutput = inheritable_file(out, true);
    startup.hStdError = inheritable_file(err, true);
    PROCESS_INFORMATION process{};
    const std::wstring working = options.working.empty() ? std::wstring() : options.working.wstring();
    BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_UNICODE_ENVIRONMENT,
                                  environment.data(), working.empty() ? nullptr : working.c_str(), &startup, &process);
    for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError})
        if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    if (!started) return -1;
    int status = -1;
    if (WaitForSingleObject(process.hProcess, static_cast<DWORD>(options.timeout_seconds) * 1000) == WAIT_OBJECT_0) {
        DWORD code = 0;
        if (GetExitCodeProcess(process.hProcess, &code)) status = static_cast<int>(code);
    } else {
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return status;
}

#else

inline int start_and_wait(const std::vector<std::string>& command, const Options& options,
                          const std::filesystem::path& out, const std::filesystem::path& err) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        int in_fd = ::open("/dev/null", O_RDONLY);
        int out_fd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        int err_fd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (in_fd < 0 || out_fd < 0 || err_fd < 0 || dup2(in_fd, 0) < 0 || dup2(out_fd, 1) < 0 || dup2(err_fd, 2) < 0)
            _exit(127);
        if (!options.working.empty() && chdir(options.working.c_str()) != 0) _exit(127);
        if (options.address_space_megabytes != 0 && VELQUOR_TEST_ADDRESS_LIMIT) {
            const rlim_t bytes = static_cast<rlim_t>(options.address_space_megabytes) << 20;
            const rlimit limit{bytes, bytes};
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(127);
        }
        for (const auto& [name, value] : options.environment) {
            if (value.empty()) unsetenv(name.c_str());
            else setenv(name.c_str(), value.c_str(), 1);
        }
        execv(argv[0], argv.data());
        _exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeout_seconds);
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Runs a shell command line; keeps its exit status and standard output. For what only a
// POSIX shell can set up (pipes, FIFOs, umask).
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

#endif

// Runs the program (the first word, a path) with the other words as its arguments, exactly
// as given; standard input is empty.
inline Outcome run_program(const std::vector<std::string>& command, const Options& options = {}) {
    Folder streams;
    const std::filesystem::path out = streams / "stdout", err = streams / "stderr";
    Outcome r;
    r.status = start_and_wait(command, options, out, err);
    r.out = read_file(out);
    r.err = read_file(err);
    return r;
}

}  // namespace program_test
