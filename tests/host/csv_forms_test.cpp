// The host's CSV reading and number output against their earlier forms (reference_csv_forms.h)
// on varied inputs: the same cells, the same messages, the same values handed to the add-in and
// the same bytes written.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <random>

#include "host/addin.h"
#include "host/arguments.h"
#include "host/csv_output.h"
#include "host/opers.h"
#include "tests/host/reference_csv_forms.h"

using namespace velquor::host;

namespace {

// Cells, or the message of the refusal.
template <class Read>
std::string outcome(Read read, std::string_view text, decltype(read(text))& result) {
    // Runs the reader and leaves its cells in result; the returned text is empty when the text was
    // accepted and holds the UsageError message when it was refused, so two readers agree only if
    // both accept or both refuse with the same words. Any other exception passes through to the
    // test.
    try {
        result = read(text);
        return "";
    } catch (const UsageError& e) {
        return e.what();
    }
}

// Compares bit patterns rather than values, so 0.0 and -0.0 count as different and a NaN can match
// a NaN, which == would not allow.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Element by element, as the add-in would read them.
void expect_same_opers(const XLOPER12& a, const XLOPER12& b, std::string_view text) {
    ASSERT_EQ(a.xltype, b.xltype) << text;
    ASSERT_EQ(a.val.array.rows, b.val.array.rows) << text;
    ASSERT_EQ(a.val.array.columns, b.val.array.columns) << text;
    // The product is taken in std::size_t, after both factors are cast, so a large shape does not
    // overflow the field type.
    const std::size_t n = static_cast<std::size_t>(a.val.array.rows) * static_cast<std::size_t>(a.val.array.columns);
    for (std::size_t k = 0; k < n; ++k) {
        const XLOPER12& x = a.val.array.lparray[k];
        const XLOPER12& y = b.val.array.lparray[k];
        ASSERT_EQ(x.xltype, y.xltype) << text << " element " << k;
        if (x.xltype == xltypeNum) EXPECT_TRUE(same_bits(x.val.num, y.val.num)) << text << " element " << k;
        if (x.xltype == xltypeBool) EXPECT_EQ(x.val.xbool, y.val.xbool) << text;
        if (x.xltype == xltypeErr) EXPECT_EQ(x.val.err, y.val.err) << text;
        if (x.xltype == xltypeStr) {
            // A string's first unit holds its length. Asserting equal lengths first keeps the
            // memcmp from reading past the shorter string; the memcmp then covers the length unit
            // plus that many characters.
            ASSERT_EQ(x.val.str[0], y.val.str[0]) << text;
            EXPECT_EQ(std::memcmp(x.val.str, y.val.str, (x.val.str[0] + 1u) * sizeof(XCHAR)), 0) << text;
        }
    }
}

// Pieces of CSV that meet every branch of the reader, joined at random.
std::string random_csv(std::mt19937& random) {
    // The pieces cover signed and malformed numbers, booleans, errors in mixed case, quoted fields
    // with commas, line breaks or doubled quotes, a lone quote, three kinds of line end, and field
    // separators.
    static const char* const k_pieces[] = {
        "1",      "-2.5",   "+.5",     "7.",        "1e5",      "1E-2",         "1e",    "inf",     " 1",
        "TRUE",   "false",  "#N/A",    "#div/0!",   "#SPILL!",  "abc",          "\"q\"", "\"a,b\"", "\"x\"\"y\"",
        "\"\"",   "\"l\nb\"", "\"",    ",",         ",",        "\n",           "\n",    "\r\n",    "\r",
        "0x10",   "1e400",  "-0",      "00012",     "1.5e-310", "9007199254740993",      "1e-400",  "é",
        "\"\"\"\"", "12345678901234567890.5", "0.000000000000000000001", "4.9e-324", "e5", ".", "-", "\t2"};
    // One input in eight starts with a UTF-8 byte-order mark.
    std::string text = random() % 8 == 0 ? "\xEF\xBB\xBF" : "";
    // One text in four without quotes: long runs of records counted without the walk.
    const bool quotes = random() % 4 != 0;
    // The target is three bytes per piece, so texts run up to 117 bytes. With a byte-order mark
    // and pieces of 1, the target of 3 is already met and the text is the mark alone.
    const std::size_t pieces = random() % 40;
    while (text.size() < pieces * 3) {
        const char* piece = k_pieces[random() % std::size(k_pieces)];
        // A piece holding a quote is skipped when quotes is false; the loop then simply draws
        // again.
        if (quotes || !std::strchr(piece, '"')) text += piece;
    }
    return text;
}

}  // namespace

TEST(HostCsvForms, ReadingMatchesTheEarlierReader) {
    // A fixed seed makes the 4000 inputs the same on every run, so a failure can be reproduced.
    std::mt19937 random(46);
    std::size_t refused = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        const std::string text = random_csv(random);
        CsvRows rows, old_rows;
        const std::string message = outcome(parse_csv_rows, text, rows);
        ASSERT_EQ(message, outcome(reference::parse_csv_rows, text, old_rows)) << text;
        if (!message.empty()) {
            ++refused;
            // A text refused by the readers must also be refused when kept whole as a CsvRange.
            EXPECT_THROW(CsvRange{text}, UsageError);
            continue;
        }
        ASSERT_EQ(rows, old_rows) << text;
        const Table old_table = reference::parse_csv(text);
        EXPECT_EQ(parse_csv(text), old_table) << text;
        // Kept as text and handed over, the range is what the earlier table gave the add-in.
        const Argument file = Argument::range(std::make_shared<const CsvRange>(text));
        const Argument table = Argument::array(old_table);
        EXPECT_EQ(file.file->table(), old_table) << text;
        // Both arguments are converted to XLOPER12 arrays, so the file-backed range must hand the
        // add-in exactly what the reference table does.
        OperArguments from_file({&file}), from_table({&table});
        expect_same_opers(*from_file.at(0), *from_table.at(0), text);
        // A one-cell file given to a number parameter.
        const std::optional<double> number = number_argument(file), old_number = number_argument(table);
        ASSERT_EQ(number.has_value(), old_number.has_value()) << text;
        if (number) EXPECT_TRUE(same_bits(*number, *old_number)) << text;
    }
    // Both roads taken often.
    EXPECT_GT(refused, 400u);
    EXPECT_LT(refused, 3600u);
}

TEST(HostCsvForms, MalformedTextsNameTheirLine) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"1\n2\n\"open", "CSV line 3: a quoted field is not closed"},
        {"a\n\"x\ny\"b", "CSV line 3: text after a closing quote"},
        {"x,\"a\r\nb\",c\r\nd\"e", "CSV line 3: a quote inside an unquoted field"},
        {"\xEF\xBB\xBF\"a\"\r", "CSV line 1: text after a closing quote"},
    };
    for (const Case& c : cases) {
        // The unary + turns each captureless lambda into a plain function pointer, so both can sit
        // in one list. Both parse_csv_rows and parse_csv must throw, with the same message.
        for (auto read : {+[](std::string_view t) { parse_csv_rows(t); }, +[](std::string_view t) { parse_csv(t); }}) {
            try {
                read(c.text);
                ADD_FAILURE() << c.text;
            } catch (const UsageError& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }
}

TEST(HostCsvForms, LongTextsAreCutAsBefore) {
    // The quoted first field has 40000 units and the unquoted last field has 32768, so both are
    // past xlMaxStringLength. The assertion below checks that the first field arrives with a
    // length of exactly that limit.
    const std::string text = "\"" + std::string(40000, 'w') + "\",5\n" + std::string(32768, 'v');
    const Argument file = Argument::range(std::make_shared<const CsvRange>(text));
    const Argument table = Argument::array(reference::parse_csv(text));
    OperArguments from_file({&file}), from_table({&table});
    expect_same_opers(*from_file.at(0), *from_table.at(0), "long texts");
    EXPECT_EQ(from_file.at(0)->val.array.lparray[0].val.str[0], xlMaxStringLength);
}

TEST(HostCsvForms, NumbersReadAsFromChars) {
    std::mt19937_64 random(47);
    std::vector<std::string> texts = {"9007199254740992", "9007199254740993", "9007199254740993e-5",
                                      "18014398509481984", "1e22", "1e23", "3e-22", "3e-23", "-0", "-0.0e-999",
                                      "0000000000000000000001e5", "1234567890123456789", "12345678901234567890",
                                      "0.1", "-.000001", "+123.456e+2", "4503599627370497.5", "1e-320"};
    const char* const digits = "0123456789";
    for (int i = 0; i < 200000; ++i) {
        std::string t;
        // Builds an optional sign, up to 20 digits, an optional point with up to 11 digits, and in
        // one case of three an exponent marker followed by digits. Empty, sign-only and point-only
        // texts can come out and must be refused alike.
        if (random() % 2) t += "+-"[random() % 2];
        for (std::size_t n = random() % 21; n > 0; --n) t += digits[random() % 10];
        if (random() % 2) {
            t += '.';
            for (std::size_t n = random() % 12; n > 0; --n) t += digits[random() % 10];
        }
        if (random() % 3 == 0) t += (random() % 2 ? "e" : "E-") + std::to_string(random() % 30);
        texts.push_back(t);
        // Doubles as programs write them.
        double x;
        const std::uint64_t bits = random();
        std::memcpy(&x, &bits, sizeof x);
        char buffer[64];
        const int precision = static_cast<int>(random() % 18);
        const auto format = random() % 2 ? std::chars_format::fixed : std::chars_format::scientific;
        // Fixed notation is used only below 1e30, so the digits and the precision of at most 17
        // fit the 64-byte buffer.
        if (std::isfinite(x) && (format == std::chars_format::scientific || std::fabs(x) < 1e30))
            texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, x, format, precision).ptr);
        std::uniform_real_distribution<double> spread(-1000, 1000);
        texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof buffer, spread(random), std::chars_format::fixed,
                                                 precision).ptr);
    }
    for (const std::string& t : texts) {
        const std::optional<double> x = parse_number(t), old = reference::parse_number(t);
        ASSERT_EQ(x.has_value(), old.has_value()) << t;
        if (x) ASSERT_TRUE(same_bits(*x, *old)) << t;
    }
}

TEST(HostCsvForms, NumbersWrittenAsBefore) {
    // Signed zeros, the smallest subnormals, the extremes, 2^53 and 2^53 + 1 (which rounds to
    // 2^53), powers of ten, fractions, infinities and NaN of both signs.
    std::vector<double> xs = {0.0, -0.0, 5e-324, -5e-324, DBL_MIN, DBL_MAX, -DBL_MAX, 2.2250738585072009e-308,
                              9007199254740992.0, 9007199254740993.0, 1e15, 1e16, 1e21, 1e22, 1e23, 123456789012345678.0,
                              1e-5, 1e-7, 0.1, 1.0 / 3, 100, std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::nan(""), -std::nan("")};
    std::mt19937_64 random(48);
    for (int i = 0; i < 300000; ++i) {
        double x;
        const std::uint64_t bits = random();
        std::memcpy(&x, &bits, sizeof x);
        xs.push_back(x);
        // An arithmetic shift by 0 to 63 gives integers of every size from a single bit up to 64
        // bits.
        xs.push_back(static_cast<double>(static_cast<std::int64_t>(bits) >> (bits % 64)));  // integers
        // The top 53 bits, scaled down by 2^0 through 2^79, give exactly representable fractions.
        xs.push_back(std::ldexp(static_cast<double>(bits >> 11), -static_cast<int>(bits % 80)));
    }
    for (double x : xs) ASSERT_EQ(format_number(x), reference::format_number(x)) << x;
    // Whole tables, texts and every kind of cell among the numbers.
    Table table(xs.size() / 4, 4);
    for (std::size_t k = 0; k < table.cells.size(); ++k) {
        // Position k mod 9 chooses the cell kind, so texts that need quoting, empty cells,
        // booleans and error codes are spread among the numbers.
        switch (k % 9) {
            case 1: table.cells[k] = std::string(k % 2 ? "say \"hi\", \"\"" : "\"\"x"); break;
            case 2: table.cells[k] = std::monostate{}; break;
            case 3: table.cells[k] = k % 2 == 0; break;
            case 4: table.cells[k] = ErrorCode{static_cast<int>(k % 50)}; break;
            default: table.cells[k] = xs[k];
        }
    }
    EXPECT_EQ(to_csv(table), reference::to_csv(table));
}

TEST(HostCsvForms, FilesRefusedAsBefore) {
    // A missing file: the same message as before.
    const std::string folder = testing::TempDir();
    // The path is joined without a separator because testing::TempDir ends with one.
    const std::string missing = folder + "velquor_no_such_range.csv";
    std::string message, old_message;
    try {
        read_csv_range(missing);
    } catch (const RefusedFile& e) {
        message = e.what();
    }
    try {
        reference::read_csv_file(missing);
    } catch (const std::exception& e) {
        old_message = e.what();
    }
    // A non-empty old message keeps the comparison below from passing on two empty strings.
    EXPECT_FALSE(old_message.empty());
    EXPECT_EQ(message, old_message);
    // A folder: refused by name (before: the stream library's own failure, which was no refusal).
    try {
        read_csv_range(folder);
        ADD_FAILURE() << "a folder was read";
    } catch (const RefusedFile& e) {
        EXPECT_EQ(std::string(e.what()), "cannot read " + folder + ": it is a folder");
    }
}

TEST(HostCsvForms, AFullRangeOfAnySizeIsTakenAPaddedOneOnlyUpToTwiceItsFields) {
    // 2049 x 2049 is just over four whole columns: taken when every row is full, refused when
    // only one row is and padding would make a thousand times the cells the file holds.
    const std::string full = testing::TempDir() + "velquor_full_range.csv";
    const std::string jagged = testing::TempDir() + "velquor_jagged_range.csv";
    {
        std::ofstream out_full(full, std::ios::binary), out_jagged(jagged, std::ios::binary);
        std::string row;
        // The full file has 2049 rows of 2049 fields each. The jagged file has a first row of 2048
        // commas (2049 empty fields) and 2048 rows of one field, which makes 4097 fields.
        for (int c = 0; c < 2049; ++c) row += c ? ",1" : "1";
        out_jagged << std::string(2048, ',') << "\n";
        for (int r = 0; r < 2049; ++r) out_full << row << "\n";
        for (int r = 1; r < 2049; ++r) out_jagged << r << "\n";
    }
    // Full: 2049 × 2049 = 4198401 cells against 4198401 fields, within twice the fields, so it is
    // taken. Jagged: the same 4198401 cells exceed both 2 × 4097 = 8194 and 4194304, so it is
    // refused.
    const CsvRange range = read_csv_range(full);
    EXPECT_EQ(range.rows(), 2049u);
    EXPECT_EQ(range.columns(), 2049u);
    EXPECT_EQ(range.fields(), 2049u * 2049u);
    std::string message;
    try {
        read_csv_range(jagged);
    } catch (const std::exception& e) {
        message = e.what();
    }
    EXPECT_EQ(message, jagged +
                           " spans 2049x2049 cells (its rows by its widest row) for 4097 fields; a range read "
                           "from a file holds at most twice its fields or 4194304 cells, whichever is more");
    // Removes both files so later runs start without them.
    std::remove(full.c_str());
    std::remove(jagged.c_str());
}
