// naive_bayes_classifier_from_file on 500,000 lines x 30 text predictors (8 levels each, 3
// classes), beside reading the file: one pass that splits every line and trims the 31 fields
// it uses, and the two read_file_mixed_table calls (predictors, then target) that would keep
// the whole table. The fit tallies the records as the lines pass, so it should stay close to
// the one pass.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "addin/mixed_tables.h"
#include "data/mixed_line_reader.h"
#include "data/text_readers.h"
#include "platform/xlw/CellMatrix.h"

using namespace velquor;

namespace velquor {
// Declared here with its worksheet signature so the benchmark can call it directly with ranges.
CellMatrix naive_bayes_classifier_from_file(const std::string& filename, const CellMatrix& xNames,
                                            const CellMatrix& yName, const CellMatrix& delimiter);
}  // namespace velquor

namespace {

constexpr std::size_t n = 500000, p = 30;

// Writes the test CSV into a fresh temporary folder on construction and removes that folder on
// destruction.
struct nb_file {
    std::filesystem::path folder;
    std::string path;
    std::vector<std::string> names;
    nb_file() {
        // mkdtemp rewrites the trailing XXXXXX in place, hence the writable buffer; on failure it
        // returns null, and folder, path and names stay empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "velquor_nb_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        folder = pattern;
        path = (folder / "nb.csv").string();
        std::ofstream out(path, std::ios::binary);
        for (std::size_t j = 0; j < p; ++j) {
            names.push_back("x" + std::to_string(j));
            out << names.back() << ',';
        }
        out << "y\n";
        std::mt19937 gen(27);
        std::uniform_int_distribution<int> level(0, 7), cls(0, 2);
        std::string line;
        for (std::size_t i = 0; i < n; ++i) {
            line.clear();
            for (std::size_t j = 0; j < p; ++j) {
                line += "lv";
                // Each predictor field is lv plus one of eight letters; for example, level 3
                // writes lvd.
                line += static_cast<char>('a' + level(gen));
                line += ',';
            }
            line += "class";
            line += static_cast<char>('0' + cls(gen));
            line += '\n';
            out << line;
        }
    }
    // The error_code overload reports a failed removal instead of throwing from a destructor.
    ~nb_file() {
        std::error_code ignored;
        if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
    }
};

// One file serves the whole process: it is written on the first call and removed when statics are
// destroyed at exit.
const nb_file& file() {
    static const nb_file f;
    return f;
}

void BM_NaiveBayesFromFile(benchmark::State& state) {
    const nb_file& f = file();
    CellMatrix xNames(1, p);
    for (std::size_t j = 0; j < p; ++j) xNames(0, j) = f.names[j];
    // yName is a single cell holding y; the delimiter is passed as a default 1x1 cell.
    const CellMatrix yName(CellValue("y")), delimiter(1, 1);
    for (auto _ : state) benchmark::DoNotOptimize(naive_bayes_classifier_from_file(f.path, xNames, yName, delimiter));
}
BENCHMARK(BM_NaiveBayesFromFile)->Unit(benchmark::kMillisecond);

void BM_ReadFileOnce(benchmark::State& state) {
    const nb_file& f = file();
    for (auto _ : state) {
        std::vector<std::string> names = f.names;
        names.push_back("y");
        mixed_line_reader in(f.path, ',');
        in.start(names);
        std::size_t bytes = 0;
        while (in.next())
            for (std::size_t j = 0; j < names.size(); ++j) bytes += in.text(j).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadFileOnce)->Unit(benchmark::kMillisecond);

void BM_ReadMixedTable(benchmark::State& state) {
    const nb_file& f = file();
    for (auto _ : state) {
        std::vector<std::string> names = f.names;
        mixedTable table;
        // These are two full reads of the file: all predictors into one table, then the target
        // alone into another.
        read_file_mixed_table(f.path, ',', names, table);
        std::vector<std::string> target{"y"};
        mixedTable y;
        read_file_mixed_table(f.path, ',', target, y);
        benchmark::DoNotOptimize(table.row_count + y.row_count);
    }
}
BENCHMARK(BM_ReadMixedTable)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
