// Data files of fuzzed bytes through naive_bayes_classifier_from_file, which tallies the lines
// as it reads them once, against the road that keeps the tables: read_nb_file_xy reads the
// predictors and then the target, and the table builder counts them. Both give the same
// report cell for cell (the handle aside), or the same message.
#include <string>
#include <vector>

#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "models/classifiers/naive_bayes_models.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/thrown_text.h"

using namespace velquor;

namespace velquor {
CellMatrix naive_bayes_classifier_from_file(const std::string& filename, const CellMatrix& xNames,
                                            const CellMatrix& yName, const CellMatrix& delimiter);
}  // namespace velquor

namespace {

// A requested name: one of the header's, or one the file does not have.
std::string some_name(fuzz_bytes& in, const std::vector<std::string>& header) {
    const std::size_t i = in.pick(header.size() + 1);
    return i < header.size() ? header[i] : std::string("not in the file");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static scratch_folder folder;
    fuzz_bytes in(data, size);
    static const char* const delimiters[] = {",", ";", "s", "t"};
    const CellMatrix delimiter{CellValue(delimiters[in.pick(4)])};
    const std::string choices = in.text(8);
    const std::string path = folder.write("data.csv", std::string(in.rest()));
    const char d = parse_delimiter(delimiter);

    std::vector<std::string> header;
    if (thrown_text([&] { header = list_file_variables(path, d); }) != "(nothing thrown)") return 0;
    fuzz_bytes pick(reinterpret_cast<const std::uint8_t*>(choices.data()), choices.size());
    CellMatrix xNames(1, 1 + pick.pick(3));
    for (std::size_t j = 0; j < xNames.ColumnsInStructure(); ++j) xNames(0, j) = CellValue(some_name(pick, header));
    const CellMatrix yName(CellValue(some_name(pick, header)));

    CellMatrix once, kept;
    const std::string onceMessage =
        thrown_text([&] { once = naive_bayes_classifier_from_file(path, xNames, yName, delimiter); });
    std::int64_t records = -1;
    const std::string keptMessage = thrown_text([&] {
        std::vector<std::string> names;
        mixedTable X, Y;
        std::string target;
        read_nb_file_xy(path, d, xNames, yName, names, X, target, Y);
        records = X.row_count;
        if (records > 0) do_naive_bayes_classifier(names, X, target, Y, kept);
    });
    if (records == 0) {
        // Tables without rows: the single pass refuses them (the table builder is not asked).
        FUZZ_CHECK(onceMessage == "there is no input data for x");
        return 0;
    }
    FUZZ_CHECK(onceMessage == keptMessage);
    if (onceMessage != "(nothing thrown)") return 0;
    FUZZ_CHECK(once.RowsInStructure() == kept.RowsInStructure());
    FUZZ_CHECK(once.ColumnsInStructure() == kept.ColumnsInStructure());
    for (std::size_t r = 0; r < once.RowsInStructure(); ++r)
        for (std::size_t c = 0; c < once.ColumnsInStructure(); ++c)
            if (r != 0 || c != 0) FUZZ_CHECK(once(r, c) == kept(r, c));
    return 0;
}
