// Calls every registered function through the host with hostile arguments, one position at a
// time, each call in a child process under an address-space and a time limit. A call killed
// by a signal fails the sweep; a call that runs out of time is listed, not failed.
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
    int signal = 0;
    bool timed_out = false;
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

// One child: the call, with its output thrown away, under the limits, in a scratch folder
// (hostile texts become file names that some functions write).
Outcome run_call(const std::vector<std::string>& argv, bool limit_address_space, int seconds,
                 const std::string& scratch) {
    Outcome outcome;
    for (std::size_t i = 1; i < argv.size(); ++i) outcome.call += (i > 1 ? " " : "") + (argv[i].empty() ? "''" : argv[i].size() > 40 ? argv[i].substr(0, 37) + "..." : argv[i]);
    pid_t pid = fork();
    if (pid == 0) {
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 1);
        dup2(devnull, 2);
        if (chdir(scratch.c_str()) != 0) _exit(126);
        if (limit_address_space) {
            struct rlimit limit {4ULL << 30, 4ULL << 30};
            setrlimit(RLIMIT_AS, &limit);
        }
        std::vector<char*> args;
        for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        execv(args[0], args.data());
        _exit(127);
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
    if (WIFSIGNALED(status)) outcome.signal = WTERMSIG(status);
    return outcome;
}

std::vector<std::string> hostile_values(const std::string& blank_csv) {
    std::string long_row = "{";
    for (int i = 0; i < 1000; ++i) long_row += (i ? ",\"t" : "\"t") + std::to_string(i) + "\"";
    long_row += "}";
    return {"",     "{\"\"}", "-1",  "0",    "0.5",   "1e6", "1e300", "#N/A", "abc", long_row,
            "{1,\"a\",TRUE;#N/A,2.5,\"\";-1,\"x\",FALSE}", "@" + blank_csv};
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

    std::vector<Function> functions = registered_functions(host);
    if (functions.empty()) {
        std::cerr << "no registered functions" << std::endl;
        return 1;
    }
    std::vector<std::vector<std::string>> calls;
    const auto values = hostile_values(blank_csv);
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
    std::vector<Outcome> crashes, timeouts;
    unsigned workers = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            for (std::size_t i = next++; i < calls.size(); i = next++) {
                Outcome o = run_call(calls[i], limit_address_space, seconds, scratch);
                std::lock_guard<std::mutex> guard(lock);
                if (o.signal) crashes.push_back(o);
                if (o.timed_out) timeouts.push_back(o);
            }
        });
    for (auto& t : pool) t.join();
    std::filesystem::remove_all(scratch);

    for (const Outcome& o : timeouts) std::cout << "time limit: " << o.call << std::endl;
    for (const Outcome& o : crashes) std::cout << "signal " << o.signal << " (" << strsignal(o.signal) << "): " << o.call << std::endl;
    std::cout << functions.size() << " functions, " << calls.size() << " calls, " << crashes.size() << " deaths by signal, "
              << timeouts.size() << " at the time limit" << std::endl;
    return crashes.empty() ? 0 : 1;
}
