// Ranges of fuzzed cells (numbers, texts, booleans, errors, blanks) as Excel hands them to a
// worksheet function, through the table, vector and mixed-table converters and the
// one-cell argument converters, and the weight-of-evidence binnings end to end.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/mixed_tables.h"
#include "addin/table_converters.h"
#include "addin/vector_converters.h"
#include "addin/xyw_readers.h"
#include "core/error.h"
#include "fuzz_bytes.h"
#include "models/woe/woe_inputs.h"
#include "models/woe/woe_xcont_functions.h"
#include "fuzz_check.h"
#include "platform/xlw/XlfOper.h"

using namespace velquor;

namespace {

// One range as Excel builds it: an array of values whose texts are length-prefixed UTF-16.
struct excel_range {
    // top is the xltypeMulti value that points into elements, and elements and texts hold the
    // storage it reaches, so any matrix read from top is only good while this excel_range lives.
    XLOPER12 top{};
    std::vector<XLOPER12> elements;
    std::vector<std::u16string> texts;

    explicit excel_range(fuzz_bytes& in) {
        // Each range has 1 to 12 rows and 1 to 6 columns, so it has at least one cell. For
        // example, picks of 2 and 3 give a 3 by 4 range of 12 elements.
        const std::size_t rows = 1 + in.pick(12), columns = 1 + in.pick(6);
        elements.resize(rows * columns);
        // Each element adds at most one text, so this reserve means push_back never reallocates. A
        // string kept inline would otherwise move, and the e.val.str pointers already handed out
        // would dangle.
        texts.reserve(elements.size());
        // Elements consume bytes from the shared stream in order, so every later draw shifts with
        // the choices made here.
        for (XLOPER12& e : elements) element(in, e);
        top.xltype = xltypeMulti;
        top.val.array.lparray = elements.data();
        // The counts are at most 12 and 6, so the casts to RW and COL cannot truncate.
        top.val.array.rows = static_cast<RW>(rows);
        top.val.array.columns = static_cast<COL>(columns);
    }

    void element(fuzz_bytes& in, XLOPER12& e) {
        static const char* const words[] = {"x", "y", " x ", "1", "2.5", " 3 ", "-1e308", "1e999", "TRUE", "", " "};
        switch (in.pick(9)) {
            case 0: e.xltype = xltypeNum; e.val.num = in.raw_double(); break;
            // Casting the byte through int8_t gives whole numbers from -128 to 127, here as a
            // double and in the next case as xltypeInt.
            case 1: e.xltype = xltypeNum; e.val.num = static_cast<double>(static_cast<int8_t>(in.byte())); break;
            case 2: e.xltype = xltypeInt; e.val.w = static_cast<int8_t>(in.byte()); break;
            case 3: text(e, in.short_text()); break;
            // The words include padded, numeric-looking, overflowing ("1e999"), boolean-looking,
            // empty and blank texts, so the converters' trimming and parsing paths are reached
            // more often than random bytes would reach them.
            case 4: text(e, words[in.pick(sizeof words / sizeof words[0])]); break;
            case 5: e.xltype = xltypeBool; e.val.xbool = in.byte() & 1; break;
            case 6: e.xltype = xltypeErr; e.val.err = in.pick(45); break;
            case 7: e.xltype = xltypeMissing; break;
            default: e.xltype = xltypeNil; break;
        }
    }

    // Narrow bytes widen one to one; 0xFF and a second byte give a unit above 255, 0xFE and a
    // second byte a surrogate (paired or lone), which the code page lacks.
    void text(XLOPER12& e, const std::string& bytes) {
        // The first unit is the length prefix. It is set to the byte count for now and corrected
        // at the end, because a 0xFF or 0xFE pair turns two bytes into one unit. For example, the
        // bytes "A", 0xFF, 0x01 give the units 'A' and 0x101, so the length is 2, not 3.
        std::u16string t(1, static_cast<char16_t>(bytes.size()));
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            char16_t unit = static_cast<unsigned char>(bytes[i]);
            // 0xFF followed by b gives 0x100 + b. 0xFE followed by b gives 0xD800 + 8 * b, which
            // reaches both halves: b = 0x80 gives 0xDC00, a low surrogate. A trailing 0xFF or 0xFE
            // with no byte after it stays as a single unit.
            if (unit == 0xFF && i + 1 < bytes.size()) unit = static_cast<char16_t>(0x100 + static_cast<unsigned char>(bytes[++i]));
            else if (unit == 0xFE && i + 1 < bytes.size())
                unit = static_cast<char16_t>(0xD800 + 8 * static_cast<unsigned char>(bytes[++i]));
            t.push_back(unit);
        }
        t[0] = static_cast<char16_t>(t.size() - 1);
        texts.push_back(std::move(t));
        e.xltype = xltypeStr;
        // The pointer stays valid because texts was reserved in advance and the string it points
        // into is never touched again.
        e.val.str = texts.back().data();
    }

    // XlfOper takes a non-const pointer, hence the const_cast. Each call builds a new matrix from
    // top, and that matrix is what all_converters treats as read in place.
    CellMatrix cells() const { return xlw::XlfOper(const_cast<XLOPER12*>(&top)).AsCellMatrix("range"); }
};

// What the converters gave (outputs and failure texts), so that a range read in place and the
// same range held as cells can be compared.
struct trace {
    // Every output and failure message is appended in call order, so two runs can be compared with
    // one string equality.
    std::string text;

    // Doubles are recorded by their bit pattern. NaN then matches itself and -0.0 differs from
    // 0.0: 0.0 writes 0, -0.0 writes 9223372036854775808, and 1.0 writes 4607182418800017408.
    void add(double x) {
        std::uint64_t bits;
        std::memcpy(&bits, &x, sizeof bits);
        text += std::to_string(bits) + ' ';
    }
    // The 0x1F separator keeps the strings "ab","c" from matching "a","bc".
    void add(const std::string& s) { text += s + '\x1f'; }
    void add(int k) { text += std::to_string(k) + ' '; }
    template <class T>
    void add(const std::vector<T>& v) {
        // Brackets mark where each vector starts and ends, so nested vectors such as a row matrix
        // cannot run together. Booleans are written as one character each.
        text += '[';
        for (std::size_t k = 0; k < v.size(); ++k) {
            if constexpr (std::is_same_v<T, bool>) text += v[k] ? '1' : '0';
            else add(v[k]);
        }
        text += ']';
    }
    template <class... T>
    void all(const T&... outputs) {
        (add(outputs), ...);
    }
};

template <class F>
void attempt(trace& t, F f) {
    // The result is "ok;" or the failure text, so a throw becomes part of the trace and the run
    // goes on. velquor::error is caught first so that its own message is used.
    try {
        f();
        t.text += "ok;";
    } catch (const velquor::error& e) {
        t.text += e.message() + ';';
    } catch (const std::exception& e) {
        t.text += std::string(e.what()) + ';';
    } catch (...) {
        t.text += "?;";
    }
}

template <class F>
void attempt(F f) {
    trace ignored;
    attempt(ignored, f);
}

void tables(const CellMatrix& m, trace& t) {
    // These outputs are shared across the attempts below. A converter's outputs are traced only
    // after it returns, but whatever a failing call left in them is the starting state for the
    // next converter.
    std::vector<std::string> names;
    row_matrix values;
    bool_matrix present;
    std::vector<bool> complete;
    attempt(t, [&] {
        range_to_table(m, names, values);
        // Each row must be exactly as wide as the header names.
        for (const auto& row : values) FUZZ_CHECK(row.size() == names.size());
        t.all(names, values);
    });
    attempt(t, [&] {
        range_to_table_with_mask(m, names, values, present);
        FUZZ_CHECK(present.size() == values.size());
        t.all(names, values, present);
    });
    attempt(t, [&] {
        range_to_table_row_mask(m, names, values, complete);
        FUZZ_CHECK(complete.size() == values.size());
        t.all(names, values, complete);
    });
    attempt(t, [&] {
        range_to_table_transposed_row_mask(m, names, values, complete);
        t.all(names, values, complete);
    });
    attempt(t, [&] {
        range_to_table_any_orientation(m, names, values, complete);
        FUZZ_CHECK(complete.size() == values.size());
        t.all(names, values, complete);
    });
    attempt(t, [&] {
        range_header_names(m, names);
        t.all(names);
    });
    // The header guess must lie between 0 and 2. After it, one numeric flag per column is
    // recorded.
    const int header = detect_header(m);
    FUZZ_CHECK(header >= 0 && header <= 2);
    t.add(header);
    for (std::size_t c = 0; c < m.ColumnsInStructure(); ++c) t.add(is_numeric_column(m, static_cast<int>(c)) ? 1 : 0);
}

void vectors(const CellMatrix& m, trace& t) {
    std::vector<double> values;
    std::vector<std::string> texts;
    std::vector<bool> present;
    std::string name;
    int empty = 0;
    const auto numbers = [&] { t.all(values); };
    const auto named = [&] { t.all(name, values); };
    const auto named_texts = [&] { t.all(name, texts); };
    attempt(t, [&] { range_to_vector(m, values, "bad vector"); numbers(); });
    attempt(t, [&] { range_to_vector_optional(m, values, "bad vector"); numbers(); });
    attempt(t, [&] { t.add(range_as_vector(m)); });
    attempt(t, [&] { row_to_vector(m, values); numbers(); });
    attempt(t, [&] { column_to_vector(m, values); numbers(); });
    // There is always at least one column, so last is at least 0.
    const int last = static_cast<int>(m.ColumnsInStructure()) - 1;
    attempt(t, [&] { column_j_to_vector(m, last, values); numbers(); });
    // The head length equals the row count, so the whole last column is requested.
    attempt(t, [&] { column_j_head_to_vector(m, last, static_cast<int>(m.RowsInStructure()), values); numbers(); });
    attempt(t, [&] { range_to_string_vector(m, texts, "names"); t.all(texts); });
    // Row 0 always exists because every range has at least one row.
    attempt(t, [&] { row_i_to_text_vector(m, 0, texts); t.all(texts); });
    attempt(t, [&] { column_j_to_text_vector(m, last, texts); t.all(texts); });
    attempt(t, [&] { range_to_named_vector(m, name, values); named(); });
    attempt(t, [&] { column_to_named_vector(m, last, name, values); named(); });
    attempt(t, [&] {
        range_to_named_vector_masked(m, name, values, present);
        FUZZ_CHECK(present.size() == values.size());
        t.all(name, values, present);
    });
    attempt(t, [&] { column_c_to_named_text_vector(m, last, name, texts); named_texts(); });
    attempt(t, [&] {
        range_to_text_list(m, texts, empty);
        // Each cell is counted once, either as a text or as an empty. For example, a 3 by 2 range
        // with 4 texts must report 2 empties.
        FUZZ_CHECK(texts.size() + static_cast<std::size_t>(empty) == m.RowsInStructure() * m.ColumnsInStructure());
        t.all(texts, empty);
    });
    attempt(t, [&] {
        std::vector<double> numbers;
        range_to_value_lists(m, texts, numbers, empty);
        // Every cell must land in exactly one of the three lists: texts, numbers or empties.
        FUZZ_CHECK(texts.size() + numbers.size() + static_cast<std::size_t>(empty) ==
                   m.RowsInStructure() * m.ColumnsInStructure());
        t.all(texts, numbers, empty);
    });
    attempt(t, [&] { t.add(range_to_matrix(m)); });
    attempt(t, [&] {
        row_matrix matrix;
        arg_to_matrix(m, matrix, "bad matrix");
        t.add(matrix);
    });
}

void mixed(const CellMatrix& m, trace& t) {
    std::vector<std::string> names, row_labels;
    attempt(t, [&] {
        mixedTable table;
        range_to_mixed_table(m, names, table);
        FUZZ_CHECK(table.column_kinds.size() == names.size());
        // The numeric block has either one row per record or no rows at all.
        FUZZ_CHECK(table.numeric_block.size() == static_cast<std::size_t>(table.row_count) ||
                   table.numeric_block.empty());
        t.all(names, table.numeric_block, table.text_block, table.column_kinds, table.column_positions);
    });
    attempt(t, [&] {
        string_matrix texts;
        range_to_text_table(m, names, texts);
        t.all(names, texts);
    });
    attempt(t, [&] {
        row_matrix values;
        range_to_labelled_matrix(m, row_labels, names, values);
        t.all(row_labels, names, values);
    });
    attempt(t, [&] {
        row_matrix values;
        range_to_row_labelled_matrix(m, row_labels, values);
        t.all(row_labels, values);
    });
    attempt(t, [&] {
        std::vector<std::vector<double>> columns;
        std::vector<int> missing;
        range_to_numeric_columns(m, names, columns, missing);
        t.all(names, columns, missing);
    });
    attempt(t, [&] {
        std::vector<std::vector<std::string>> columns;
        std::vector<int> missing;
        range_to_text_columns(m, names, columns, missing);
        t.all(names, columns, missing);
    });
}

void one_cell(const CellMatrix& m, trace& t) {
    int i = 0;
    double x = 0;
    bool b = false;
    std::string s;
    attempt(t, [&] { arg_to_int(m, i, "bad int"); });
    attempt(t, [&] { arg_to_double(m, x, "bad double"); });
    attempt(t, [&] { arg_to_bool(m, b, "bad bool"); });
    attempt(t, [&] { arg_to_string(m, s, "bad string"); });
    attempt(t, [&] { arg_to_text(m, s, "bad text"); });
    attempt(t, [&] { arg_cell_text(m, s, "bad text"); });
    // The outputs are recorded once, after all six attempts. Whatever each conversion left is
    // traced, and the initial 0, 0, false and "" are traced if every one fails.
    t.all(i, x, b ? 1 : 0, s);
}

// Every converter on the range read in place, and on the same range as cells of its own: the
// two must give the same outputs and failures.
void all_converters(const excel_range& r) {
    trace in_place, as_cells;
    // The same range is converted twice with identical calls. Only the kind of matrix handed in
    // differs.
    for (trace* t : {&in_place, &as_cells}) {
        // A copy owns its cells; the view itself is moved out, still read in place.
        const auto fresh = [&]() -> CellMatrix {
            CellMatrix view = r.cells();
            // The copy owns its cells, while the returned view still reads the XLOPER12s in place.
            if (t == &as_cells) return CellMatrix(view);
            return view;
        };
        // Each group of converters gets a matrix freshly built from top.
        tables(fresh(), *t);
        vectors(fresh(), *t);
        mixed(fresh(), *t);
        one_cell(fresh(), *t);
    }
    // Any difference in any output or message between the two readings shows up as unequal texts.
    FUZZ_CHECK(in_place.text == as_cells.text);
}

CellMatrix one_number(double v) {
    CellMatrix m(1, 1);
    // This is a 1 by 1 matrix holding a number, the shape a one-cell option argument takes.
    m(0, 0) = v;
    return m;
}

// Both binnings on the ranges, with options from the next bytes; a report always ends with
// its end line.
void woe_binnings(fuzz_bytes& in, const CellMatrix& x, const CellMatrix& y, const CellMatrix& w) {
    // bins comes from 0 to 29 and max_bins from 1 to 8. pvalue is 1.0 when pick(3) gives 0;
    // otherwise it is a byte scaled into [0, 1], so a byte of 51 gives 0.2.
    const CellMatrix bins = one_number(static_cast<double>(in.pick(30))),
                     pvalue = one_number(in.pick(3) == 0 ? 1.0 : in.byte() / 255.0),
                     max_bins = one_number(static_cast<double>(1 + in.pick(8))), min_records = one_number(2.0);
    // The weight is either the w range or a 1 by 1 matrix with its cell left as constructed.
    const CellMatrix weight = in.pick(2) ? w : CellMatrix(1, 1);
    // Each binning runs inside its own attempt, so a throw from the first does not skip the
    // second.
    for (auto* binning : {&woe_xcont_ybin, &woe_xcont_ycont}) {
        attempt([&] {
            const CellMatrix report = binning(x, y, bins, pvalue, max_bins, min_records, weight);
            const std::size_t rows = report.RowsInStructure();
            // rows > 0 is tested first, so rows - 1 cannot wrap around.
            FUZZ_CHECK(rows > 0 && report(rows - 1, 0).IsAString() &&
                       report(rows - 1, 0).StringValue() == "End of output: Weight of Evidence");
        });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz_bytes in(data, size);
    // x, y and w are drawn one after another from the same stream, and the bytes after them give
    // the binning options.
    const excel_range x(in), y(in), w(in);
    // These matrices read the three ranges in place and stay valid while x, y and w live.
    const CellMatrix mx = x.cells(), my = y.cells(), mw = w.cells();
    // w is not run through the converters; it is only used as weights.
    all_converters(x);
    all_converters(y);
    for (auto* reader : {&read_xyw, &read_xyw_complete_rows}) {
        attempt([&] {
            const xyw_table t = reader(mx, my, mw);
            // Whatever rows a reader keeps, x, y and w must come out with the same length.
            FUZZ_CHECK(t.x.size() == t.y.size() && t.y.size() == t.w.size());
        });
    }
    attempt([&] {
        xyw_masked_data d;
        read_xyw_masked(mx, my, mw, d);
        // There must be one mask entry per x value for each of the three masks.
        FUZZ_CHECK(d.x_mask.size() == d.x.size() && d.y_mask.size() == d.x.size() &&
                   d.w_mask.size() == d.x.size());
    });
    woe_binnings(in, mx, my, mw);
    return 0;
}
