// Calls every registered function with hostile arguments, one position at a time, under an
// address-space (or, under the sanitizers, a resident-memory) and a time limit per call. A call
// that kills its process fails the sweep (with the sanitizer's summary when there is one), and
// so does a sanitizer report; a call that runs out of time is listed, not failed. Under the
// sanitizers, which cannot run under an address-space limit, their allocator refuses what the
// limit would: such a refusal is listed like a time-out.
//
// The add-in is loaded and opened once. Worker processes forked from that state make the calls
// one after another and tell this process when each begins and ends; a worker that dies, runs
// out of time or memory is replaced by a fresh fork that carries on after the call it was
// making. A call thus costs what the call costs, not a program start, a load and a registration.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "addin.h"
#include "cli.h"
#include "csv_output.h"

namespace {

using velquor::host::AddIn;
using Clock = std::chrono::steady_clock;

struct Limits {
    bool address_space = true;  // else the resident size is watched
    std::size_t bytes = std::size_t{4} << 30;
    int seconds = 10;
};

// What a sanitizer prints when it refuses memory, as the address limit would: the
// sanitized stand-in for std::bad_alloc, not a fault of the add-in.
bool sanitizer_memory_refusal(const std::string& report) {
    for (const char* kind : {"AddressSanitizer: out-of-memory", "AddressSanitizer: allocation-size-too-big",
                             "AddressSanitizer: requested allocation size", "hard rss limit exhausted"})
        if (report.find(kind) != std::string::npos) return true;
    return false;
}

bool sanitizer_report(const std::string& report) {
    return report.find("ERROR: AddressSanitizer") != std::string::npos ||
           report.find(": runtime error: ") != std::string::npos;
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

std::size_t resident_bytes(pid_t pid) {
    std::ifstream statm("/proc/" + std::to_string(pid) + "/statm");
    std::size_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

std::string shown(const std::vector<std::string>& words) {
    std::string text = "call";
    for (const std::string& w : words)
        text += " " + (w.empty() ? "''" : w.size() > 40 ? w.substr(0, 37) + "..." : w);
    return text;
}

// The messages between a worker and this process: 'B' index before a call, 'E' index after it,
// 'R' index after a call whose standard error holds a sanitizer report, 'M' index after one
// whose memory the sanitizer refused.
struct Message {
    char kind;
    std::uint64_t index;
};

void send(int fd, char kind, std::size_t index) {
    Message m{kind, index};
    if (write(fd, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) _exit(125);
}

// A worker: the calls from `first` on, every `stride`-th, as `velquor call` makes them, each
// result written as CSV to nowhere. Standard error is emptied before each call, so that after a
// fault it holds that call's report.
[[noreturn]] void run_worker(AddIn& addin, const std::vector<std::vector<std::string>>& calls, std::size_t first,
                             std::size_t stride, int to_sweep, const std::string& error_file) {
    int devnull = open("/dev/null", O_WRONLY);
    int errors = open(error_file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (devnull < 0 || errors < 0) _exit(126);
    dup2(devnull, 1);
    dup2(errors, 2);
    for (std::size_t i = first; i < calls.size(); i += stride) {
        if (ftruncate(2, 0) != 0 || lseek(2, 0, SEEK_SET) != 0) _exit(126);
        send(to_sweep, 'B', i);
        try {
            velquor::host::CallCommand command = velquor::host::parse_call_command(calls[i]);
            velquor::host::CallResult result = addin.call(command.function, command.arguments, command.options);
            const std::string csv = velquor::host::to_csv(result.table);
            if (write(1, csv.data(), csv.size()) < 0) _exit(126);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "velquor: %s\n", e.what());
        }
        struct stat written {};
        char kind = 'E';
        if (fstat(2, &written) == 0 && written.st_size > 0) {
            const std::string report = read_file(error_file);
            if (sanitizer_memory_refusal(report)) kind = 'M';
            else if (sanitizer_report(report)) kind = 'R';
        }
        send(to_sweep, kind, i);
    }
    _exit(0);
}

struct Worker {
    pid_t pid = -1;
    int from_worker = -1;
    std::string error_file;
    std::size_t stride = 1;
    bool in_call = false;
    std::size_t call = 0;  // the call being made, or the last one begun
    Clock::time_point began;
};

struct Findings {
    std::vector<std::string> failures, timeouts, refusals, slow;
};

class Sweep {
public:
    Sweep(AddIn& addin, const std::vector<std::vector<std::string>>& calls, const Limits& limits,
          const std::string& scratch)
        : addin_(addin), calls_(calls), limits_(limits), scratch_(scratch) {}

    Findings run(std::size_t workers) {
        workers_.resize(workers);
        for (std::size_t w = 0; w < workers; ++w) {
            workers_[w].error_file = scratch_ + "/stderr-" + std::to_string(w) + ".txt";
            workers_[w].stride = workers;
            if (w < calls_.size()) start(workers_[w], w);
        }
        while (true) {
            std::vector<pollfd> fds;
            std::vector<std::size_t> owners;
            for (std::size_t w = 0; w < workers_.size(); ++w)
                if (workers_[w].pid > 0) {
                    fds.push_back({workers_[w].from_worker, POLLIN, 0});
                    owners.push_back(w);
                }
            if (fds.empty()) break;
            poll(fds.data(), fds.size(), 50);
            for (std::size_t k = 0; k < fds.size(); ++k)
                if (fds[k].revents) read_messages(workers_[owners[k]]);
            for (Worker& worker : workers_) watch(worker);
        }
        return findings_;
    }

private:
    void start(Worker& worker, std::size_t first) {
        int pipefd[2];
        if (pipe(pipefd) != 0) throw std::runtime_error("pipe failed");
        std::cout.flush();
        std::cerr.flush();
        pid_t pid = fork();
        if (pid == 0) {
            close(pipefd[0]);
            for (Worker& other : workers_)
                if (other.from_worker >= 0) close(other.from_worker);
            run_worker(addin_, calls_, first, worker.stride, pipefd[1], worker.error_file);
        }
        close(pipefd[1]);
        if (pid < 0) throw std::runtime_error("fork failed");
        worker.pid = pid;
        worker.from_worker = pipefd[0];
        worker.in_call = false;
        worker.call = first;
    }

    void read_messages(Worker& worker) {
        Message m{};
        ssize_t n = read(worker.from_worker, &m, sizeof m);
        if (n == static_cast<ssize_t>(sizeof m)) {
            if (m.kind == 'B') {
                worker.in_call = true;
                worker.call = m.index;
                worker.began = Clock::now();
                return;
            }
            worker.in_call = false;
            const double seconds = std::chrono::duration<double>(Clock::now() - worker.began).count();
            const std::string call = shown(calls_[m.index]);
            if (m.kind == 'R')
                findings_.failures.push_back("sanitizer report [" + report_summary(read_file(worker.error_file)) +
                                             "]: " + call);
            if (m.kind == 'M') findings_.refusals.push_back(call);
            if (m.kind == 'E' && seconds > 2)
                findings_.slow.push_back(std::to_string(static_cast<int>(seconds)) + " s: " + call);
            return;
        }
        // The worker has gone: at the end of its share, or killed by the call it was making.
        int status = 0;
        waitpid(worker.pid, &status, 0);
        close(worker.from_worker);
        worker.pid = -1;
        worker.from_worker = -1;
        const bool clean_end = WIFEXITED(status) && WEXITSTATUS(status) == 0 && !worker.in_call;
        if (clean_end) return;
        const std::string report = read_file(worker.error_file);
        const std::string call = worker.in_call ? shown(calls_[worker.call]) : "(between calls)";
        if (sanitizer_memory_refusal(report)) {
            findings_.refusals.push_back(call);
        } else {
            std::string failure = WIFSIGNALED(status) ? "signal " + std::to_string(WTERMSIG(status)) + " (" +
                                                            strsignal(WTERMSIG(status)) + ")"
                                                      : "exit status " + std::to_string(WEXITSTATUS(status));
            const std::string summary = report_summary(report);
            if (!summary.empty()) failure += " [" + summary + "]";
            findings_.failures.push_back(failure + ": " + call);
        }
        carry_on_after(worker);
    }

    // Time and memory limits of the call a worker is making.
    void watch(Worker& worker) {
        if (worker.pid <= 0 || !worker.in_call) return;
        const bool out_of_time = Clock::now() - worker.began > std::chrono::seconds(limits_.seconds);
        const bool out_of_memory = !limits_.address_space && resident_bytes(worker.pid) > limits_.bytes;
        if (!out_of_time && !out_of_memory) return;
        kill(worker.pid, SIGKILL);
        waitpid(worker.pid, nullptr, 0);
        close(worker.from_worker);
        worker.pid = -1;
        worker.from_worker = -1;
        (out_of_time ? findings_.timeouts : findings_.refusals).push_back(shown(calls_[worker.call]));
        carry_on_after(worker);
    }

    void carry_on_after(Worker& worker) {
        const std::size_t next = worker.call + worker.stride;
        if (next < calls_.size()) start(worker, next);
    }

    AddIn& addin_;
    const std::vector<std::vector<std::string>>& calls_;
    Limits limits_;
    std::string scratch_;
    std::vector<Worker> workers_;
    Findings findings_;
};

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
        std::cerr << "usage: robustness_sweep ADDIN [--no-address-limit] [--only NAME]" << std::endl;
        return 2;
    }
    const std::string addin_path = std::filesystem::absolute(argv[1]).string();
    Limits limits;
    std::string only;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-address-limit") limits.address_space = false;
        else if (std::string(argv[i]) == "--only" && i + 1 < argc) only = argv[++i];
    }

    char scratch_template[] = "/tmp/velquor-sweep-XXXXXX";
    if (!mkdtemp(scratch_template)) return 1;
    const std::string scratch = scratch_template;
    const std::string blank_csv = scratch + "/blank.csv";
    std::ofstream(blank_csv) << ",,\n,,\n,,\n";
    const std::string table_csv = scratch + "/table.csv";
    std::ofstream(table_csv) << "x,y,w\n1,0,1\n2,1,\n3,\"a\",0.5\nnan,1,-1\n-4,0,2\n";
    // Hostile texts become file names that some functions write: they land in the scratch folder.
    if (chdir(scratch.c_str()) != 0) return 1;
    if (limits.address_space) {
        const struct rlimit limit {limits.bytes, limits.bytes};
        setrlimit(RLIMIT_AS, &limit);
    }

    std::unique_ptr<AddIn> addin;
    try {
        addin = velquor::host::open_addin(addin_path);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    std::vector<std::vector<std::string>> calls;
    std::size_t function_count = 0;
    const auto values = hostile_values(blank_csv, table_csv);
    for (const velquor::host::Registration& r : addin->registrations()) {
        if (!only.empty() && r.excel_name != only) continue;
        ++function_count;
        const std::size_t arity = r.type_text.empty() ? 0 : r.type_text.size() - 1;
        calls.push_back({r.excel_name});
        for (std::size_t position = 0; position < arity; ++position)
            for (const std::string& value : values) {
                std::vector<std::string> call{r.excel_name};
                for (std::size_t k = 0; k < arity; ++k) call.push_back(k == position ? value : std::string());
                calls.push_back(call);
            }
    }
    if (function_count == 0) {
        std::cerr << "no registered functions" << std::endl;
        return 1;
    }

    // The workers are forked from this one-threaded process; nothing here starts a thread.
    Findings findings;
    try {
        findings = Sweep(*addin, calls, limits, scratch).run(std::max(1u, std::thread::hardware_concurrency()));
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    addin->close();
    addin.reset();
    std::filesystem::remove_all(scratch);

    for (const std::string& c : findings.slow) std::cout << "slow, " << c << std::endl;
    for (const std::string& c : findings.timeouts) std::cout << "time limit: " << c << std::endl;
    for (const std::string& c : findings.refusals) std::cout << "memory refused: " << c << std::endl;
    for (const std::string& c : findings.failures) std::cout << c << std::endl;
    std::cout << function_count << " functions, " << calls.size() << " calls, " << findings.failures.size()
              << " failures, " << findings.timeouts.size() << " at the time limit, " << findings.refusals.size()
              << " refused memory" << std::endl;
    return findings.failures.empty() ? 0 : 1;
}
