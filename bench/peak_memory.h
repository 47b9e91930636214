// The process's peak resident memory while a benchmark runs (Linux): forgotten before, read
// after. A benchmark reports it (peak_MiB) beside its resident memory at the start (start_MiB),
// as memory an earlier one freed may still be held by the allocator. For the peak of a fresh
// process, as a user's velquor has, run one benchmark at a time with --benchmark_filter.
#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace velquor::bench {

// The process's resident size now, in MiB.
inline double resident_mib() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Forgets the process's peak resident size so far (Linux's clear_refs): the peak from now on
// starts at what is resident now.
inline void forget_peak_memory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The process's peak resident size since it was last forgotten, in bytes.
inline double peak_memory_bytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) * 1024;  // ru_maxrss is in KiB
}

inline void reset_peak_memory(benchmark::State& state) {
    forget_peak_memory();
    state.counters["start_MiB"] = resident_mib();
}

inline void report_peak_memory(benchmark::State& state) {
    state.counters["peak_MiB"] = peak_memory_bytes() / (1 << 20);
}

}  // namespace velquor::bench
