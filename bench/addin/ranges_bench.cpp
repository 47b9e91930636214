// A numeric range on its way into the add-in and a numeric result on its way out, per cell:
// the conversion of Excel's array, the converters to doubles, the result building and whole
// calls (means, matrix_t). Each step runs in two forms: "Cells", every value made a cell first
// (how the kit worked before: kept here only as the reference), and "InPlace", the kit as it is.
//
// Counters: time_per_cell, and peak_bytes_per_cell, the largest amount of memory the add-in itself
// held at once during an iteration (operator new counted, so the result array in the thread's
// temporary memory too); the Excel array of the argument is built once beforehand and belongs to
// "Excel".
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <atomic>
#include <climits>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "addin/mixed_tables.h"
#include "addin/table_converters.h"
#include "matrix/matrix_functions.h"
#include "matrix/matrix_tables.h"
#include "platform/xlcall.h"
#include "platform/xlw/TempMemory.h"
#include "platform/xlw/XlfOper.h"
#include "stats/stats_functions.h"

using namespace velquor;

namespace {

std::atomic<long long> g_live{0}, g_peak{0};

void note_allocation(std::size_t bytes) {
    const long long live = g_live.fetch_add(static_cast<long long>(bytes)) + static_cast<long long>(bytes);
    long long peak = g_peak.load();
    while (live > peak && !g_peak.compare_exchange_weak(peak, live)) {
    }
}

}  // namespace

// Every allocation of the program is counted with a size header in front of it (kept out of
// line, so that the compiler does not pair the malloc and free inside them with new and delete).
[[gnu::noinline]] void* operator new(std::size_t bytes) {
    void* p = std::malloc(bytes + 16);
    if (!p) throw std::bad_alloc();
    *static_cast<std::size_t*>(p) = bytes;
    note_allocation(bytes);
    return static_cast<char*>(p) + 16;
}
void* operator new[](std::size_t bytes) { return operator new(bytes); }
[[gnu::noinline]] void operator delete(void* p) noexcept {
    if (!p) return;
    char* block = static_cast<char*>(p) - 16;
    g_live.fetch_sub(static_cast<long long>(*reinterpret_cast<std::size_t*>(block)));
    std::free(block);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// 1,048,575 rows unless VQ_BENCH_ROWS asks for fewer (under callgrind, say).
const std::size_t k_cols = 20;
const std::size_t k_rows = [] {
    const char* rows = std::getenv("VQ_BENCH_ROWS");
    return rows ? static_cast<std::size_t>(std::strtoul(rows, nullptr, 10)) : std::size_t{1048575};
}();

// The range as Excel hands it over: a header row of texts above rows of numbers.
struct excel_range {
    std::vector<std::u16string> names;
    std::vector<XLOPER12> elements;
    XLOPER12 top{};

    excel_range(std::size_t rows, std::size_t cols, bool header) : elements(rows * cols) {
        for (std::size_t j = 0; j < cols && header; ++j) {
            std::u16string name = u"x" + std::u16string(1, static_cast<char16_t>(u'a' + j));
            names.push_back(std::u16string(1, static_cast<char16_t>(name.size())) + name);
        }
        for (std::size_t i = 0; i < rows; ++i)
            for (std::size_t j = 0; j < cols; ++j) {
                XLOPER12& e = elements[i * cols + j];
                if (header && i == 0) {
                    e.xltype = xltypeStr;
                    e.val.str = names[j].data();
                } else {
                    e.xltype = xltypeNum;
                    e.val.num = static_cast<double>(i * cols + j) * 0.5;
                }
            }
        top.xltype = xltypeMulti;
        top.val.array.lparray = elements.data();
        top.val.array.rows = static_cast<RW>(rows);
        top.val.array.columns = static_cast<COL>(cols);
    }
    std::size_t cells() const { return elements.size(); }
};

const excel_range& table_range() {
    static const excel_range range(k_rows + 1, k_cols, true);
    return range;
}
const excel_range& matrix_range() {
    static const excel_range range(k_rows, k_cols, false);
    return range;
}

// The reference: every value made a cell before anything reads it.
CellMatrix cells_of(const excel_range& range) {
    const CellMatrix view = xlw::XlfOper(const_cast<XLOPER12*>(&range.top)).AsCellMatrix("inputData");
    return CellMatrix(view);  // a copy makes every cell
}
CellMatrix in_place(const excel_range& range) {
    return xlw::XlfOper(const_cast<XLOPER12*>(&range.top)).AsCellMatrix("inputData");
}
// The reference of a numeric result: a table of cells, one written per number.
CellMatrix cells_table(const row_matrix& m) {
    CellMatrix table(m.size(), m.empty() ? 0 : m[0].size());
    for (std::size_t i = 0; i < m.size(); ++i)
        for (std::size_t j = 0; j < m[i].size(); ++j) table(i, j) = m[i][j];
    return table;
}

// Runs one step per iteration and sets the counters; `prepare` runs untimed and outside the
// memory count.
template <typename Prepare, typename Step>
void per_cell(benchmark::State& state, std::size_t cells, Prepare prepare, Step step) {
    long long peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto input = prepare();
        const long long before = g_live.load();
        g_peak.store(before);
        state.ResumeTiming();
        {
            xlw::TempMemoryScope scope;
            step(input);
        }
        state.PauseTiming();
        peak = std::max(peak, g_peak.load() - before);
        // The result array stays until the next call; release it outside the count.
        xlw::TempMemory::EnterScope();
        xlw::TempMemory::ExitScope();
        state.ResumeTiming();
    }
    state.counters["time_per_cell"] = benchmark::Counter(
        static_cast<double>(cells), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["peak_bytes_per_cell"] = static_cast<double>(peak) / static_cast<double>(cells);
}

int nothing() { return 0; }

}  // namespace

// Conversion in: Excel's array to the table the converters read.
static void BM_ConvertIn_Cells(benchmark::State& state) {
    const excel_range& r = table_range();
    per_cell(state, r.cells(), nothing, [&](int) { benchmark::DoNotOptimize(cells_of(r)); });
}
static void BM_ConvertIn_InPlace(benchmark::State& state) {
    const excel_range& r = table_range();
    per_cell(state, r.cells(), nothing, [&](int) { benchmark::DoNotOptimize(in_place(r)); });
}

// The converters to doubles on the table, as columns (means) and as rows (the models).
template <bool cells>
CellMatrix prepared() {
    return cells ? cells_of(table_range()) : in_place(table_range());
}
template <bool cells>
void numeric_columns(benchmark::State& state) {
    per_cell(state, table_range().cells(), prepared<cells>, [](const CellMatrix& m) {
        std::vector<std::string> names;
        std::vector<std::vector<double>> columns;
        std::vector<int> missing;
        range_to_numeric_columns(m, names, columns, missing);
        benchmark::DoNotOptimize(columns);
    });
}
template <bool cells>
void table_rows(benchmark::State& state) {
    per_cell(state, table_range().cells(), prepared<cells>, [](const CellMatrix& m) {
        std::vector<std::string> names;
        row_matrix values;
        range_to_table(m, names, values);
        benchmark::DoNotOptimize(values);
    });
}
static void BM_NumericColumns_Cells(benchmark::State& state) { numeric_columns<true>(state); }
static void BM_NumericColumns_InPlace(benchmark::State& state) { numeric_columns<false>(state); }
static void BM_TableRows_Cells(benchmark::State& state) { table_rows<true>(state); }
static void BM_TableRows_InPlace(benchmark::State& state) { table_rows<false>(state); }

// Result building: a kernel's numeric result to the array handed back to Excel.
row_matrix kernel_result() {
    row_matrix m(k_rows, std::vector<double>(k_cols));
    for (std::size_t i = 0; i < k_rows; ++i)
        for (std::size_t j = 0; j < k_cols; ++j) m[i][j] = static_cast<double>(i) - 0.25 * static_cast<double>(j);
    return m;
}
static void BM_BuildResult_Cells(benchmark::State& state) {
    const row_matrix m = kernel_result();
    per_cell(state, k_rows * k_cols, nothing, [&](int) {
        CellMatrix table = cells_table(m);
        table.set_widening(false);
        benchmark::DoNotOptimize(xlw::XlfOper::FromCellMatrix(table));
    });
}
static void BM_BuildResult_InPlace(benchmark::State& state) {
    const row_matrix m = kernel_result();
    per_cell(state, k_rows * k_cols, nothing,
             [&](int) { benchmark::DoNotOptimize(xlw::XlfOper::FromCellMatrix(numbers_table(m, false))); });
}

// Whole calls, as the frame makes them: argument in, the function, result out.
template <bool cells>
void call(benchmark::State& state, const excel_range& r, CellMatrix (*function)(const CellMatrix&)) {
    per_cell(state, r.cells(), nothing, [&](int) {
        const CellMatrix argument = cells ? cells_of(r) : in_place(r);
        CellMatrix result = function(argument);
        benchmark::DoNotOptimize(xlw::XlfOper::FromCellMatrix(result));
    });
}
static void BM_Means_Cells(benchmark::State& state) { call<true>(state, table_range(), means); }
static void BM_Means_InPlace(benchmark::State& state) { call<false>(state, table_range(), means); }
static void BM_MatrixT_Cells(benchmark::State& state) { call<true>(state, matrix_range(), matrix_t); }
static void BM_MatrixT_InPlace(benchmark::State& state) { call<false>(state, matrix_range(), matrix_t); }

#define VQ_RANGE_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->UseRealTime()
VQ_RANGE_BENCH(BM_ConvertIn_Cells);
VQ_RANGE_BENCH(BM_ConvertIn_InPlace);
VQ_RANGE_BENCH(BM_NumericColumns_Cells);
VQ_RANGE_BENCH(BM_NumericColumns_InPlace);
VQ_RANGE_BENCH(BM_TableRows_Cells);
VQ_RANGE_BENCH(BM_TableRows_InPlace);
VQ_RANGE_BENCH(BM_BuildResult_Cells);
VQ_RANGE_BENCH(BM_BuildResult_InPlace);
VQ_RANGE_BENCH(BM_Means_Cells);
VQ_RANGE_BENCH(BM_Means_InPlace);
VQ_RANGE_BENCH(BM_MatrixT_Cells);
VQ_RANGE_BENCH(BM_MatrixT_InPlace);

// Freed memory stays with the program, so that from the second iteration on a step writes into
// pages touched before: the figures leave the first touch of fresh memory aside (a page fault
// costs far more than a cell on these machines). --cold keeps malloc's own settings.
int main(int argc, char** argv) {
    bool cold = false;
    for (int k = 1; k < argc; ++k)
        if (std::string(argv[k]) == "--cold") cold = true;
    if (!cold) {
        mallopt(M_MMAP_MAX, 0);
        mallopt(M_TRIM_THRESHOLD, INT_MAX);
    }
    std::vector<char*> args;
    for (int k = 0; k < argc; ++k)
        if (std::string(argv[k]) != "--cold") args.push_back(argv[k]);
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
