// Series files of fuzzed bytes through linear_reg_envelope_from_file: the x line, the series
// lines of any length, with small fuzzed options. Either a message or a complete output file
// with one line per input line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/error.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "models/regression/regression_functions.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static scratch_folder folder;
    fuzz_bytes in(data, size);
    const double num_points = 1 + in.pick(6), num_stdev = static_cast<double>(in.pick(5)) - 2;
    const double step = 1 + in.pick(3), forecasts = in.pick(4), digits = in.pick(4);
    const std::string input = folder.write("series.csv", std::string(in.rest()));
    const std::string output = (folder.path() / "fitted.csv").string();
    std::remove(output.c_str());
    try {
        const CellMatrix done =
            linear_reg_envelope_from_file(input, CellMatrix(num_points), CellMatrix(num_stdev), CellMatrix(step),
                                          CellMatrix(forecasts), output, CellMatrix(1, 1), CellMatrix(digits));
        FUZZ_CHECK(done.RowsInStructure() == 1);
        FUZZ_CHECK(std::filesystem::file_size(output) > 0);
    } catch (const velquor::error&) {
    }
    return 0;
}
