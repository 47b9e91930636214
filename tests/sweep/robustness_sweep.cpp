// Calls every registered function with hostile arguments, one position at a time, under an
// address-space (or, under the sanitizers, a resident-memory) and a time limit per call. A call
// that kills its process fails the sweep (with the sanitizer's summary when there is one), and
// so does a sanitizer report. So does a call that takes longer than the slow limit (2 s): a size
// or iteration count read from a hostile number must be checked before the work starts. A valid
// large size (1e6) is held to the hard time limit only, as its work grows with its result; its
// calls over the slow limit are listed. A call at the hard limit is killed and fails the sweep.
// Under the sanitizers, which cannot run under an address-space limit, their allocator refuses
// what the limit would: such a refusal is listed, not failed.
//
// The add-in is loaded and opened once. Worker processes forked from that state make the calls
// one after another and tell this process when each begins and ends; a worker that dies, runs
// out of time or memory is replaced by a fresh fork that carries on after the call it was
// making. A call thus costs what the call costs, not a program start, a load and a registration.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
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
#include <iomanip>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "addin.h"
#include "arguments.h"
#include "cli.h"
#include "csv_output.h"

namespace {

using velquor::host::AddIn;
using velquor::host::Argument;
using Clock = std::chrono::steady_clock;

struct Limits {
    bool address_space = true;  // else the resident size is watched
    std::size_t bytes = std::size_t{4} << 30;
    double slow_seconds = 2;    // a hostile call over this fails the sweep
    double kill_seconds = 30;   // a call over this is killed
};

// One argument value, as the sweep shows it and as the host passes it.
struct HostileValue {
    std::string shown;
    Argument argument;
    bool large_size = false;  // a valid size: held to the hard limit only
};

// One call: the function, its argument count, and the position given a hostile value (none for
// the call without arguments).
struct Call {
    std::string function;
    std::size_t arity = 0;
    std::size_t position = 0;
    std::size_t value = 0;
    bool no_arguments = false;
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

std::string shown(const Call& call, const std::vector<HostileValue>& values) {
    std::string text = "call " + call.function;
    for (std::size_t k = 0; k < call.arity; ++k) {
        const std::string& w = call.no_arguments || k != call.position ? std::string() : values[call.value].shown;
        text += " " + (w.empty() ? "''" : w.size() > 40 ? w.substr(0, 37) + "..." : w);
    }
    return text;
}

std::vector<Argument> arguments_of(const Call& call, const std::vector<HostileValue>& values) {
    std::vector<Argument> arguments(call.arity, Argument::missing());
    if (!call.no_arguments) arguments[call.position] = values[call.value].argument;
    return arguments;
}

std::string seconds_text(double seconds) {
    std::ostringstream text;
    text << std::fixed << std::setprecision(2) << seconds << " s";
    return text.str();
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
[[noreturn]] void run_worker(AddIn& addin, const std::vector<Call>& calls, const std::vector<HostileValue>& values,
                             std::size_t first, std::size_t stride, int to_sweep, const std::string& error_file) {
    int devnull = open("/dev/null", O_WRONLY);
    int errors = open(error_file.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
    if (devnull < 0 || errors < 0) _exit(126);
    dup2(devnull, 1);
    dup2(errors, 2);
    for (std::size_t i = first; i < calls.size(); i += stride) {
        if (ftruncate(2, 0) != 0 || lseek(2, 0, SEEK_SET) != 0) _exit(126);
        send(to_sweep, 'B', i);
        try {
            velquor::host::CallResult result =
                addin.call(calls[i].function, arguments_of(calls[i], values), velquor::host::CallOptions{});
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
    std::vector<std::string> failures, timeouts, refusals, slow, slow_large;
    double slowest_seconds = 0;  // of the calls held to the slow limit
    std::string slowest;
};

class Sweep {
public:
    Sweep(AddIn& addin, const std::vector<Call>& calls, const std::vector<HostileValue>& values, const Limits& limits,
          const std::string& scratch)
        : addin_(addin), calls_(calls), values_(values), limits_(limits), scratch_(scratch) {}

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
            run_worker(addin_, calls_, values_, first, worker.stride, pipefd[1], worker.error_file);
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
            const std::string call = shown(calls_[m.index], values_);
            if (m.kind == 'R')
                findings_.failures.push_back("sanitizer report [" + report_summary(read_file(worker.error_file)) +
                                             "]: " + call);
            if (m.kind == 'M') findings_.refusals.push_back(call);
            if (m.kind == 'E') timed(calls_[m.index], seconds);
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
        const std::string call = worker.in_call ? shown(calls_[worker.call], values_) : "(between calls)";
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

    // A call that ended: over the slow limit it fails, or with a large size it is listed.
    void timed(const Call& call, double seconds) {
        const bool large = !call.no_arguments && values_[call.value].large_size;
        if (!large && seconds > findings_.slowest_seconds) {
            findings_.slowest_seconds = seconds;
            findings_.slowest = shown(call, values_);
        }
        if (seconds > limits_.slow_seconds)
            (large ? findings_.slow_large : findings_.slow).push_back(seconds_text(seconds) + ": " + shown(call, values_));
    }

    // Time and memory limits of the call a worker is making.
    void watch(Worker& worker) {
        if (worker.pid <= 0 || !worker.in_call) return;
        const bool out_of_time =
            Clock::now() - worker.began > std::chrono::duration<double>(limits_.kill_seconds);
        const bool out_of_memory = !limits_.address_space && resident_bytes(worker.pid) > limits_.bytes;
        if (!out_of_time && !out_of_memory) return;
        kill(worker.pid, SIGKILL);
        waitpid(worker.pid, nullptr, 0);
        close(worker.from_worker);
        worker.pid = -1;
        worker.from_worker = -1;
        (out_of_time ? findings_.timeouts : findings_.refusals).push_back(shown(calls_[worker.call], values_));
        carry_on_after(worker);
    }

    void carry_on_after(Worker& worker) {
        const std::size_t next = worker.call + worker.stride;
        if (next < calls_.size()) start(worker, next);
    }

    AddIn& addin_;
    const std::vector<Call>& calls_;
    const std::vector<HostileValue>& values_;
    Limits limits_;
    std::string scratch_;
    std::vector<Worker> workers_;
    Findings findings_;
};

// table_csv: a small data table with names, a gap, a text among numbers and a NaN-like text.
std::vector<HostileValue> hostile_values(const std::string& blank_csv, const std::string& table_csv) {
    std::string long_row = "{";
    for (int i = 0; i < 1000; ++i) long_row += (i ? ",\"t" : "\"t") + std::to_string(i) + "\"";
    long_row += "}";
    std::vector<HostileValue> values;
    // The forms a command line can write.
    for (const std::string& word :
         {std::string("{\"\"}"), std::string("-1"), std::string("0"), std::string("0.5"), std::string("1e6"),
          std::string("1e300"), std::string("#N/A"), std::string("abc"), long_row,
          std::string("{1,\"a\",TRUE;#N/A,2.5,\"\";-1,\"x\",FALSE}"), "@" + blank_csv, std::string("2147483648"),
          std::string("-1e300"), "@" + table_csv, std::string("-1e308"), std::string("#DIV/0!"),
          std::string("{\"\",\"\",\"\";\"\",\"\",\"\";\"\",\"\",\"\"}"), std::string("{0,0,0;0,0,0;0,0,0}"),
          std::string("{1e308,1e308,1e308;1e308,1e308,1e308;1e308,1e308,1e308}")})
        values.push_back({word, velquor::host::parse_argument(word), word == "1e6"});
    // Values a command line cannot write: an empty text, a NaN and a subnormal number in a cell.
    values.push_back({"\"\"", Argument::value(std::string()), false});
    values.push_back({"NaN", Argument::value(std::numeric_limits<double>::quiet_NaN()), false});
    values.push_back({"1e-320", Argument::value(1e-320), false});
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: robustness_sweep ADDIN [--no-address-limit] [--only NAME] [--jobs N] [--slow-limit S]"
                     " [--time-limit S]"
                  << std::endl;
        return 2;
    }
    const std::string addin_path = std::filesystem::absolute(argv[1]).string();
    Limits limits;
    std::string only;
    // One worker per processor this process may run on (taskset narrows it), or --jobs.
    cpu_set_t allowed;
    std::size_t jobs = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 1;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--no-address-limit") limits.address_space = false;
        else if (std::string(argv[i]) == "--only" && i + 1 < argc) only = argv[++i];
        else if (std::string(argv[i]) == "--jobs" && i + 1 < argc) jobs = std::strtoul(argv[++i], nullptr, 10);
        else if (std::string(argv[i]) == "--slow-limit" && i + 1 < argc) limits.slow_seconds = std::atof(argv[++i]);
        else if (std::string(argv[i]) == "--time-limit" && i + 1 < argc) limits.kill_seconds = std::atof(argv[++i]);
    }
    jobs = std::max<std::size_t>(1, jobs);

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
    std::vector<Call> calls;
    std::size_t function_count = 0;
    const std::vector<HostileValue> values = hostile_values(blank_csv, table_csv);
    for (const velquor::host::Registration& r : addin->registrations()) {
        if (!only.empty() && r.excel_name != only) continue;
        ++function_count;
        const std::size_t arity = r.type_text.empty() ? 0 : r.type_text.size() - 1;
        calls.push_back({r.excel_name, arity, 0, 0, true});
        for (std::size_t position = 0; position < arity; ++position)
            for (std::size_t value = 0; value < values.size(); ++value)
                calls.push_back({r.excel_name, arity, position, value, false});
    }
    if (function_count == 0) {
        std::cerr << "no registered functions" << std::endl;
        return 1;
    }

    // The workers are forked from this one-threaded process; nothing here starts a thread.
    Findings findings;
    try {
        findings = Sweep(*addin, calls, values, limits, scratch).run(jobs);
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return 1;
    }
    addin->close();
    addin.reset();
    std::filesystem::remove_all(scratch);

    for (const std::string& c : findings.slow_large) std::cout << "slow with a large size, " << c << std::endl;
    for (const std::string& c : findings.slow) std::cout << "slow, " << c << std::endl;
    for (const std::string& c : findings.timeouts) std::cout << "time limit: " << c << std::endl;
    for (const std::string& c : findings.refusals) std::cout << "memory refused: " << c << std::endl;
    for (const std::string& c : findings.failures) std::cout << c << std::endl;
    std::cout << function_count << " functions, " << calls.size() << " calls, " << findings.failures.size()
              << " failures, " << findings.slow.size() << " over the slow limit of " << seconds_text(limits.slow_seconds)
              << ", " << findings.timeouts.size() << " at the time limit of " << seconds_text(limits.kill_seconds) << ", "
              << findings.refusals.size() << " refused memory" << std::endl;
    if (!findings.slowest.empty())
        std::cout << "slowest hostile call: " << seconds_text(findings.slowest_seconds) << ", " << findings.slowest
                  << std::endl;
    return findings.failures.empty() && findings.slow.empty() && findings.timeouts.empty() ? 0 : 1;
}
