// Calls every registered function through the host with hostile arguments, one position at a
// time, each call in a child process under an address-space and a time limit. A call killed
// by a signal fails the sweep (with the sanitizer's summary when there is one); a call that
// runs out of time is listed, not failed. Under the sanitizers, which cannot run under an
// address-space limit, their allocator refuses what the limit would: such a refusal ends the
// child with a report instead of std::bad_alloc, and is listed like a time-out.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Function {
    std::string name;
    std::size_t arity = 0;
};

struct Outcome {
    std::string call;
    std::string failure;          // empty: the call ended on its own
    bool timed_out = false;       // listed, not failed
    bool memory_refused = false;  // a sanitizer refused memory, as the address limit would
};

std::string run_capture(const std::vector<std::string>& argv) {
    int pipefd[2];
    if (pipe(pipefd) != 0) return std::string();
    pid_t pid = fork();
    if (pid == 0) {
        dup2(pipefd[1], 1);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        close(pipefd[0]);
        close(pipefd[1]);
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
    }
    close(pipefd[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipefd[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    close(pipefd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return out;
}

std::vector<Function> registered_functions(const std::string& host) {
    std::vector<Function> functions;
    std::istringstream lines(run_capture({host, "functions"}));
    std::string line;
    while (std::getline(lines, line)) {
        std::size_t tab1 = line.find('\t');
        if (tab1 == std::string::npos) continue;
        std::size_t tab2 = line.find('\t', tab1 + 1);
        std::string type = line.substr(tab1 + 1, tab2 == std::string::npos ? std::string::npos : tab2 - tab1 - 1);
        functions.push_back({line.substr(0, tab1), type.empty() ? 0 : type.size() - 1});
    }
    return functions;
}

// What a sanitizer prints when it refuses memory, as the address limit would: the
// sanitized stand-in for std::bad_alloc, not a fault of the add-in.
bool sanitizer_memory_refusal(const std::string& report) {
    for (const char* kind : {"AddressSanitizer: out-of-memory", "AddressSanitizer: allocation-size-too-big",
                             "AddressSanitizer: requested allocation size", "hard rss limit exhausted"})
        if (report.find(kind) != std::string::npos) return true;
    return false;
}

// The line that names the fault: the sanitizer's summary, UBSan's "runtime error" line, or
// else the last line of standard error.
std::string report_summary(const std::string& report) {
    auto line_at = [&](std::size_t at) {
        at = report.rfind('\n', at);
        at = at == std::string::npos ? 0 : at + 1;
        std::size_t end = report.find('\n', at);
        return report.substr(at, end == std::string::npos ? std::string::npos : end - at);
    };
    for (const char* mark : {"SUMMARY: ", ": runtime error: "})
        if (std::size_t at = report.find(mark); at != std::string::npos) return line_at(at);
    std::size_t last = report.find_last_not_of('\n');
    return last == std::string::npos ? std::string() : line_at(last);
}

std::string read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One child: the call, standard output thrown away and standard error kept in error_file,
// under the limits, in a scratch folder (hostile texts become file names that some functions
// write). Everything the child needs is prepared before fork: the parent has threads, so the
// child calls nothing but system calls until exec.
Outcome run_call(const std::vector<std::string>& argv, bool limit_address_space, int seconds,
                 const std::string& scratch, const std::string& error_file) {
    Outcome outcome;
    for (std::size_t i = 1; i < argv.size(); ++i) outcome.call += (i > 1 ? " " : "") + (argv[i].empty() ? "''" : argv[i].size() > 40 ? argv[i].substr(0, 37) + "..." : argv[i]);
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const struct rlimit limit {4ULL << 30, 4ULL << 30};
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        int errors = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (devnull < 0 || errors < 0) _exit(126);
        dup2(devnull, 1);
        dup2(errors, 2);
        if (chdir(scratch.c_str()) != 0) _exit(126);
        if (limit_address_space) setrlimit(RLIMIT_AS, &limit);
        execv(args[0], args.data());
        _exit(127);
    }
    if (pid < 0) {
        outcome.failure = "fork failed";
        return outcome;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    int status = 0;
    while (true) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            outcome.timed_out = true;
            return outcome;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // A sanitizer report fails the call even when the sanitizer was set to carry on or to exit.
    std::string report = read_file(error_file);
    bool sanitizer_report = report.find("ERROR: AddressSanitizer") != std::string::npos ||
                            report.find(": runtime error: ") != std::string::npos;
    if (sanitizer_memory_refusal(report)) {
        outcome.memory_refused = true;
    } else if (WIFSIGNALED(status)) {
        int signal = WTERMSIG(status);
        outcome.failure = "signal " + std::to_string(signal) + " (" + strsignal(signal) + ")";
    } else if (sanitizer_report) {
        outcome.failure = "sanitizer report";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) >= 126) {
        outcome.failure = "the host could not be run (status " + std::to_string(WEXITSTATUS(status)) + ")";
    }
    if (!outcome.failure.empty()) {
        std::string summary = report_summary(report);
        if (!summary.empty()) outcome.failure += " [" + summary + "]";
    }
    return outcome;
}

// table_csv: a small data table with names, a gap, a text among numbers and a NaN-like text.
std::vector<std::string> hostile_values(const std::string& blank_csv, const std::string& table_csv) {
    std::string long_row = "{";
    for (int i = 0; i < 1000; ++i) long_row += (i ? ",\"t" : "\"t") + std::to_string(i) + "\"";
    long_row += "}";
    return {"",     "{\"\"}", "-1",  "0",    "0.5",   "1e6", "1e300", "#N/A", "abc", long_row,
            "{1,\"a\",TRUE;#N/A,2.5,\"\";-1,\"x\",FALSE}", "@" + blank_csv, "2147483648", "-1e300",
            "@" + table_csv};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: robustness_sweep HOST [--no-address-limit] [--only NAME]" << std::endl;
        return 2;
    }
    std::string host = std::filesystem::absolute(argv[1]).string();
    bool limit_address_space = true;
    std::string only;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-address-limit") limit_address_space = false;
        else if (std::string(argv[i]) == "--only" && i + 1 < argc) only = argv[++i];
    }
    int seconds = 20;

    char scratch_template[] = "/tmp/velquor-sweep-XXXXXX";
    if (!mkdtemp(scratch_template)) return 1;
    const std::string scratch = scratch_template;
    const std::string blank_csv = scratch + "/blank.csv";
    std::ofstream(blank_csv) << ",,\n,,\n,,\n";
    const std::string table_csv = scratch + "/table.csv";
    std::ofstream(table_csv) << "x,y,w\n1,0,1\n2,1,\n3,\"a\",0.5\nnan,1,-1\n-4,0,2\n";

    std::vector<Function> functions = registered_functions(host);
    if (functions.empty()) {
        std::cerr << "no registered functions" << std::endl;
        return 1;
    }
    std::vector<std::vector<std::string>> calls;
    const auto values = hostile_values(blank_csv, table_csv);
    for (const Function& f : functions) {
        if (!only.empty() && f.name != only) continue;
        calls.push_back({host, "call", f.name});
        for (std::size_t position = 0; position < f.arity; ++position)
            for (const std::string& value : values) {
                std::vector<std::string> call{host, "call", f.name};
                for (std::size_t k = 0; k < f.arity; ++k) call.push_back(k == position ? value : std::string());
                calls.push_back(call);
            }
    }

    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::vector<Outcome> crashes, timeouts, refusals;
    unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&, w] {
            const std::string error_file = scratch + "/stderr-" + std::to_string(w) + ".txt";
            for (std::size_t i = next++; i < calls.size(); i = next++) {
                Outcome o = run_call(calls[i], limit_address_space, seconds, scratch, error_file);
                std::lock_guard<std::mutex> guard(lock);
                if (!o.failure.empty()) crashes.push_back(o);
                if (o.timed_out) timeouts.push_back(o);
                if (o.memory_refused) refusals.push_back(o);
            }
        });
    for (auto& t : pool) t.join();
    std::filesystem::remove_all(scratch);

    for (const Outcome& o : timeouts) std::cout << "time limit: " << o.call << std::endl;
    for (const Outcome& o : refusals) std::cout << "memory refused by the sanitizer: " << o.call << std::endl;
    for (const Outcome& o : crashes) std::cout << o.failure << ": " << o.call << std::endl;
    std::cout << functions.size() << " functions, " << calls.size() << " calls, " << crashes.size() << " failures, "
              << timeouts.size() << " at the time limit, " << refusals.size() << " refused memory" << std::endl;
    return crashes.empty() ? 0 : 1;
}
