// The shipped add-in, loaded once for a benchmark program and closed when its benchmarks are
// done: closed at the process's exit instead, it would find gone what it built as it ran.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>

#include "host/addin.h"
#include "host/cli.h"

namespace velquor::bench {

inline std::unique_ptr<host::AddIn>& loaded_addin() {
    static std::unique_ptr<host::AddIn> loaded;
    return loaded;
}

inline host::AddIn& addin() {
    std::unique_ptr<host::AddIn>& loaded = loaded_addin();
    if (!loaded) loaded = host::open_addin(VELQUOR_ADDIN_FILE);
    return *loaded;
}

}  // namespace velquor::bench

// BENCHMARK_MAIN, closing the add-in before the program ends.
#define VELQUOR_BENCHMARK_MAIN()                          \
    int main(int argc, char** argv) {                     \
        ::benchmark::Initialize(&argc, argv);             \
        ::benchmark::RunSpecifiedBenchmarks();            \
        ::benchmark::Shutdown();                          \
        ::velquor::bench::loaded_addin().reset();         \
        return 0;                                         \
    }
