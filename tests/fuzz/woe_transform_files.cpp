// Data files of fuzzed bytes through the weight-of-evidence transform's readers of every
// variable, and through woe_transform_from_file under a categorical and a continuous model
// whose predictors are "a" and "b": whatever the bytes, the input file stays as it was.
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "models/woe/woe_transform_readers.h"
#include "models/woe/woe_models.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace velquor {
CellMatrix woe_transform_from_file(const std::string& woeModel, const CellMatrix& xNames,
                                   const std::string& infilename, const std::string& outfilename,
                                   const CellMatrix& delimiter);
}  // namespace velquor

namespace {

row_matrix two_bins() {
    // This is a 3 by 12 table of zeros with a few cells set in columns 0, 1, 4 and 9. The same
    // table serves each predictor of both models.
    row_matrix t(3, std::vector<double>(12, 0.0));
    t[0][1] = 0, t[0][9] = -1, t[0][4] = 1;
    t[1][0] = 1, t[1][1] = 1, t[1][9] = 1, t[1][4] = 2;
    t[2][1] = 1, t[2][4] = 1.5;
    return t;
}

const std::vector<std::string>& model_handles() {
    // The handles are built once per process, categorical model first and continuous second. The
    // index chosen in the transform call depends on this order.
    static const std::vector<std::string> handles = [] {
        // The categorical model gives predictor a the categories "x" and "y", and predictor b the
        // categories "1" and "2".
        const woeXcatResult cat{{"a", "b"}, {{"x", "y"}, {"1", "2"}}, {two_bins(), two_bins()}};
        const woeXcontResult cont{{"a", "b"}, {two_bins(), two_bins()}, {0.5, 0.5}};
        return std::vector<std::string>{
            std::string(woeXcatYbinModelHandle_to_string(handle_c<woeXcatYbinModel>(new woeXcatYbinModel(cat)))),
            std::string(woeXcontYcontModelHandle_to_string(
                handle_c<woeXcontYcontModel>(new woeXcontYcontModel(cont))))};
    }();
    return handles;
}

std::string bytes_of(const std::string& path) {
    // The file is read in binary, so line endings and every other byte are compared exactly.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static scratch_folder folder;
    fuzz_bytes in(data, size);
    static const char* const delimiters[] = {",", "t", "s", ";"};
    // Bytes are drawn in order: the delimiter word, the model flag, the name flag, and then the
    // rest as the file.
    const char* const word = delimiters[in.pick(4)];
    const bool categorical = in.byte() & 1;
    const bool all = in.byte() & 1;
    const std::string bytes(in.rest());
    const std::string path = folder.write("data.csv", bytes);
    const std::string out = (folder / "out.csv").string();
    const char d = parse_delimiter(CellMatrix(CellValue(word)));
    try {
        std::vector<std::string> names;
        row_matrix values;
        bool_matrix present;
        // Any throw is accepted. Only the shape of a successful read is checked: one mask row per
        // data row, each as wide as the names.
        load_all_x_masked_from_file(path, d, names, values, present);
        FUZZ_CHECK(values.size() == present.size());
        for (std::size_t r = 0; r < values.size(); ++r)
            FUZZ_CHECK(values[r].size() == names.size() && present[r].size() == names.size());
    } catch (...) {
    }
    try {
        std::vector<std::string> names;
        string_matrix values;
        load_all_x_text_from_file(path, d, names, values);
        for (const auto& row : values) FUZZ_CHECK(row.size() == names.size());
    } catch (...) {
    }
    CellMatrix x_names(1, 1);
    // When all is set, the cell stays as constructed; otherwise it names "a", one of both models'
    // predictors.
    if (!all) x_names(0, 0) = "a";
    try {
        // The output goes to a different file from the input, which the final check re-reads.
        woe_transform_from_file(model_handles()[categorical ? 0 : 1], x_names, path, out, CellMatrix(CellValue(word)));
    } catch (...) {
    }
    // This holds whether the readers and the transform returned or threw.
    FUZZ_CHECK(bytes_of(path) == bytes);
    return 0;
}
