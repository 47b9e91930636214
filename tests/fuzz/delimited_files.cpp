// Delimited data files of fuzzed bytes, with a fuzzed delimiter argument, read the way the
// worksheet functions read them: data_info's counting pass, the x/y/weight readers by name
// and the text readers.
#include <string>
#include <vector>

#include "data/data_functions.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/text_readers.h"
#include "data/xyw_readers.h"
#include "fuzz_bytes.h"
#include "fuzz_check.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;

namespace {

// The delimiter argument as a user may give it.
CellMatrix delimiter_argument(fuzz_bytes& in) {
    // Fixed words cover a lone character, letters and backslash-escaped names in more than one
    // case.
    static const char* const words[] = {",", "t", "s", ";", "|", "\\t", "\\space", "\\TAB", ""};
    constexpr std::size_t word_count = sizeof words / sizeof words[0];
    // With nine words this is pick(12): 0 to 8 give a word, 9 a one-byte text, 10 that byte as a
    // number, 11 an empty cell.
    const std::size_t choice = in.pick(word_count + 3);
    if (choice < word_count) return CellMatrix(CellValue(words[choice]));
    if (choice == word_count) return CellMatrix(CellValue(std::string(1, static_cast<char>(in.byte()))));
    if (choice == word_count + 1) return CellMatrix(CellValue(static_cast<double>(in.byte())));
    return CellMatrix(1, 1);  // left out: the comma
}

// A requested name: one of the header's, or one the file does not have.
std::string some_name(fuzz_bytes& in, const std::vector<std::string>& header) {
    // The extra value, header.size(), names an absent column; with an empty header it is the only
    // outcome.
    const std::size_t i = in.pick(header.size() + 1);
    return i < header.size() ? header[i] : std::string("not in the file");
}

std::vector<std::string> some_names(fuzz_bytes& in, const std::vector<std::string>& header) {
    // Zero to three names, and the same name may come more than once.
    std::vector<std::string> names(in.pick(4));
    for (auto& name : names) name = some_name(in, header);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Static, so one folder serves every run; each run writes data.csv again.
    static scratch_folder folder;
    fuzz_bytes in(data, size);
    // Reads go front to back: the delimiter first, then the choice bytes, then the rest as the
    // file.
    const CellMatrix delimiter = delimiter_argument(in);
    // Choices of names come from a fixed few bytes, so the file's bytes stay one piece.
    const std::string choices = in.text(12);
    const std::string path = folder.write("data.csv", std::string(in.rest()));

    char d;
    try {
        // A delimiter the parser refuses ends the run; every reader below takes the parsed
        // character.
        d = parse_delimiter(delimiter);
    } catch (...) {
        return 0;
    }
    try {
        // data_info gets the raw argument, not the parsed character; it may throw, but when it
        // returns it must give at least five rows.
        CellMatrix info = data_info(path, delimiter);
        FUZZ_CHECK(info.RowsInStructure() >= 5);
    } catch (...) {
    }
    std::vector<std::string> header;
    try {
        // Without a header list there is nothing to ask for by name.
        header = list_file_variables(path, d);
    } catch (...) {
        return 0;
    }
    // A separate reader over the choice bytes; if fewer than twelve were left, its later picks
    // read zero.
    fuzz_bytes pick(reinterpret_cast<const std::uint8_t*>(choices.data()), choices.size());
    const std::vector<std::string> x_names = some_names(pick, header);
    const std::string y_name = some_name(pick, header), w_name = some_name(pick, header);
    // Only the low bit of the byte decides.
    const bool no_weight = pick.byte() & 1;
    try {
        row_matrix x;
        std::vector<double> y, w;
        read_file_xyw(path, d, x_names, y_name, w_name, no_weight, x, y, w);
        // Every reader may throw; when one returns, its outputs must agree in length.
        FUZZ_CHECK(x.size() == y.size() && y.size() == w.size());
        for (const auto& row : x) FUZZ_CHECK(row.size() == x_names.size());
    } catch (...) {
    }
    try {
        const masked_xyw m = read_file_xyw_masked(path, d, x_names, y_name, w_name, no_weight);
        FUZZ_CHECK(m.x.size() == m.x_mask.size() && m.y.size() == m.y_mask.size() && m.w.size() == m.w_mask.size());
    } catch (...) {
    }
    try {
        row_matrix x;
        std::vector<double> y, w;
        read_file_xyw_complete(path, d, x_names, y_name, w_name, no_weight, x, y, w);
        FUZZ_CHECK(x.size() == y.size() && y.size() == w.size());
    } catch (...) {
    }
    try {
        string_matrix x;
        std::vector<double> y;
        read_file_xcat_y(path, d, x_names, y_name, x, y);
        FUZZ_CHECK(x.size() == y.size());
    } catch (...) {
    }
    try {
        std::vector<std::string> names;
        mixedTable table;
        read_file_mixed_table(path, d, names, table);
        // One column kind for each name returned.
        FUZZ_CHECK(table.column_kinds.size() == names.size());
    } catch (...) {
    }
    try {
        std::vector<std::vector<std::string>> columns;
        std::vector<int> missing;
        read_file_text_columns(path, d, x_names, columns, missing);
        FUZZ_CHECK(columns.size() == x_names.size());
    } catch (...) {
    }
    try {
        std::vector<std::string> names;
        string_matrix rows;
        read_file_text_rows(path, d, names, rows, 1000);
        for (const auto& row : rows) FUZZ_CHECK(row.size() == names.size());
    } catch (...) {
    }
    // Only a failed FUZZ_CHECK stops the run; every other input is accepted.
    return 0;
}
