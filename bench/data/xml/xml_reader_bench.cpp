// Reading every NumericPredictor of a large RegressionTable in turn, as the PMML regression
// reader does, against the cursor walk from the start for each j, and the parse itself.
#include <benchmark/benchmark.h>

#include <string>

#include "data/xml/xml_parser.h"

using namespace velquor;

namespace {

std::string regression_table(int k) {
    std::string doc = "<PMML><RegressionModel><RegressionTable intercept=\"0.5\">\n";
    for (int i = 0; i < k; ++i)
        doc += "  <NumericPredictor name=\"x" + std::to_string(i) + "\" exponent=\"1\" coefficient=\"" +
               std::to_string(i * 0.25) + "\"/>\n";
    doc += "</RegressionTable></RegressionModel></PMML>\n";
    return doc;
}

xml_node table_of(const std::string& doc) {
    xml_node pmml = xml_parse_string(doc.c_str(), "PMML", nullptr);
    return xml_child_by_name(xml_child_by_name(pmml, "RegressionModel"), "RegressionTable");
}

// Each iteration reads a freshly parsed table, so the look-up's one-time index is counted.
void BM_NthNumericPredictorAll(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const std::string doc = regression_table(k);
    for (auto _ : state) {
        state.PauseTiming();
        xml_node table = table_of(doc);
        state.ResumeTiming();
        double sum = 0;
        for (int j = 0; j < k; ++j) {
            xml_node p = xml_nth_numeric_predictor(table, j);
            sum += static_cast<double>(xml_attribute_value(p, "coefficient")->size());
        }
        benchmark::DoNotOptimize(sum);
        state.PauseTiming();
        table.release();
        state.ResumeTiming();
    }
    state.SetComplexityN(k);
}
BENCHMARK(BM_NthNumericPredictorAll)->RangeMultiplier(10)->Range(1000, 1000000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

// The definition taken literally: j + 1 cursor steps for the j-th, O(k^2) in all.
void BM_CursorWalkFromStartAll(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    xml_node table = table_of(regression_table(k));
    for (auto _ : state) {
        double sum = 0;
        for (int j = 0; j < k; ++j) {
            int32_t cursor = 0;
            xml_node p;
            for (int step = 0; step <= j; ++step) p = xml_child_by_name(table, "NumericPredictor", &cursor);
            sum += static_cast<double>(xml_attribute_value(p, "coefficient")->size());
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetComplexityN(k);
}
BENCHMARK(BM_CursorWalkFromStartAll)->RangeMultiplier(10)->Range(1000, 10000)->Unit(benchmark::kMillisecond);

void BM_ParseRegressionTable(benchmark::State& state) {
    const std::string doc = regression_table(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        xml_node pmml = xml_parse_string(doc.c_str(), "PMML", nullptr);
        benchmark::DoNotOptimize(pmml.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_ParseRegressionTable)->Arg(100000)->Unit(benchmark::kMillisecond);

// An element holding many children, then many pieces of text each followed by a comment: every
// piece is joined to the text before it over the comment, which must not rescan the children.
void BM_ParseTextsJoinedOverComments(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    std::string doc = "<r>";
    for (int i = 0; i < k; ++i) doc += "<k/>";
    for (int i = 0; i < k; ++i) doc += "x<!--c-->";
    doc += "y</r>";
    for (auto _ : state) {
        xml_node r = xml_parse_string(doc.c_str(), nullptr, nullptr);
        benchmark::DoNotOptimize(r.data());
    }
    state.SetComplexityN(k);
}
BENCHMARK(BM_ParseTextsJoinedOverComments)->RangeMultiplier(4)->Range(4000, 64000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
