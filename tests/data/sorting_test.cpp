// Key-record and row sorts: direction letters, NaN placement, and agreement with an
// independently written ordering on random data.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "data/key_sort.h"
#include "data/row_sort.h"
#include "temp_folder.h"

using namespace velquor;

using Strings = std::vector<std::string>;

TEST(RowSort, SignedColumns) {
    row_matrix rows{{1, 5}, {2, 3}, {1, 4}};
    // Columns are numbered from 1, and a minus sign sorts that column descending. {1,-2} orders by
    // column 1 ascending, then by column 2 descending, so {1,5} comes before {1,4}.
    sort_rows_by_columns(rows, {1, -2});
    EXPECT_EQ(rows, (row_matrix{{1, 5}, {1, 4}, {2, 3}}));
    // Sorting again by column 1 descending puts the row with 2 first.
    sort_rows_by_columns(rows, {-1});
    EXPECT_EQ(rows[0][0], 2);
    row_matrix empty;
    // An empty matrix is accepted.
    sort_rows_by_columns(empty, {1});
    EXPECT_TRUE(empty.empty());
}

TEST(RowSort, NanGoesLastInEitherDirection) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::mt19937 random(7);
    row_matrix rows;
    // The seed makes the run repeatable. About a third of the rows are NaN and the rest are
    // integers from 0 to 49.
    for (int i = 0; i < 2000; ++i) rows.push_back({random() % 3 == 0 ? nan : double(random() % 50)});
    for (int direction : {1, -1}) {
        sort_rows_by_columns(rows, {direction});
        // The checks require every row after the first NaN to be NaN, and the rows before it to be
        // in order for the direction.
        auto first_nan = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return std::isnan(r[0]); });
        EXPECT_TRUE(std::all_of(first_nan, rows.end(), [](const auto& r) { return std::isnan(r[0]); }));
        EXPECT_TRUE(std::is_sorted(rows.begin(), first_nan, [&](const auto& a, const auto& b) {
            return direction > 0 ? a[0] < b[0] : a[0] > b[0];
        }));
    }
}

TEST(KeyRecords, LettersAndTexts) {
    // The letters give each key's kind and direction: C for text ascending and n for numbers
    // descending. The record holds numbers and texts apart, with the row last.
    compare_key_records by{"Cn"};
    keyRecord a{{2}, {"apple"}, 0}, b{{3}, {"apple"}, 1}, c{{1}, {"Banana"}, 2};
    EXPECT_TRUE(by(c, a));   // upper case before lower case
    EXPECT_TRUE(by(b, a));   // then numbers descending
    EXPECT_FALSE(by(a, a));  // the row never breaks a tie
    compare_key_records text{"C"};
    // Texts compare byte by byte, not as numbers, so "10" comes before "9" and a prefix comes
    // before any longer text it starts.
    EXPECT_TRUE(text(keyRecord{{}, {"10"}, 0}, keyRecord{{}, {"9"}, 1}));
    EXPECT_TRUE(text(keyRecord{{}, {"ab"}, 0}, keyRecord{{}, {"abc"}, 1}));
    EXPECT_TRUE(text(keyRecord{{}, {"z"}, 0}, keyRecord{{}, {"\xe9"}, 1}));  // bytes compare unsigned
}

// An independent lexicographic test of one adjacent pair under the four letters.
bool in_order(const Strings& a, const Strings& b, const std::string& letters) {
    // N and n are numeric and C and c are text, with the capital letter meaning ascending. A full
    // tie returns true, so equal neighbours pass.
    for (std::size_t k = 0; k < letters.size(); ++k) {
        const bool numeric = letters[k] == 'N' || letters[k] == 'n';
        const bool up = letters[k] == 'N' || letters[k] == 'C';
        if (numeric) {
            double x = std::stod(a[k]), y = std::stod(b[k]);
            if (x != y) return up ? x < y : x > y;
        } else if (a[k] != b[k]) {
            return up ? a[k] < b[k] : a[k] > b[k];
        }
    }
    return true;
}

TEST(KeyRecords, MultiKeyOrderAgainstIndependentCheck) {
    std::mt19937 random(11);
    const std::size_t n = 3000;
    for (const std::string letters : {"NCn", "cN", "Cc", "nnC"}) {
        // Each letters string gets one column per letter. The small value sets, numbers such as
        // -3.1 and two-character texts built from aAbB and xy, make ties frequent, so the later
        // keys get used.
        std::vector<Strings> columns(letters.size(), Strings(n));
        std::string kinds;
        std::vector<int> signed_columns;
        for (std::size_t k = 0; k < letters.size(); ++k) {
            const bool numeric = letters[k] == 'N' || letters[k] == 'n';
            kinds += numeric ? 'N' : 'C';
            // kinds holds only N or C, and the direction moves into the sign of the 1-based column
            // number.
            signed_columns.push_back(letters[k] == 'N' || letters[k] == 'C' ? int(k) + 1 : -int(k) - 1);
            for (auto& text : columns[k])
                text = numeric ? std::to_string(int(random() % 20) - 10) + "." + std::to_string(random() % 3)
                               : std::string(1, "aAbB"[random() % 4]) + std::string(1, "xy"[random() % 2]);
        }
        std::vector<int> order;
        order_by_key_columns(columns, kinds, signed_columns, order);
        ASSERT_EQ(order.size(), n);
        std::vector<int> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // The sorted order must hold every row index exactly once.
        for (std::size_t r = 0; r < n; ++r) ASSERT_EQ(sorted[r], int(r));  // a permutation
        auto row = [&](int r) {
            Strings keys;
            for (const auto& column : columns) keys.push_back(column[r]);
            return keys;
        };
        // Each adjacent pair must satisfy in_order.
        for (std::size_t i = 1; i < n; ++i)
            ASSERT_TRUE(in_order(row(order[i - 1]), row(order[i]), letters)) << letters << " at " << i;
    }
}

class SortFile : public TempFolder {};

TEST_F(SortFile, LinesKeptAsReadInPlace) {
    const std::string file = write("s.csv",
                                   "region,sales,note\r\n"
                                   "west,10, a \r\n"
                                   "east,NA,b\r\n"
                                   "west,30,c\r\n"
                                   "east,,d\r\n"
                                   "east,5\r\n");
    // sales is numeric by its first data line: NA and the empty field read as 0; the short
    // last line has no note.
    sort_file_by_keys(file, ',', "CNC", {1, -2}, file);
    // The input file is also the output. Region sorts ascending and sales descending, so east's 5
    // comes first, and the two sales that read as 0 tie, so either order is accepted. Lines are
    // written back as read except that CRLF becomes LF, and the last line gets no line end.
    const std::string sorted = read(file);
    EXPECT_TRUE(sorted == "region,sales,note\neast,5\neast,NA,b\neast,,d\nwest,30,c\nwest,10, a " ||
                sorted == "region,sales,note\neast,5\neast,,d\neast,NA,b\nwest,30,c\nwest,10, a ")
        << sorted;
    // Only the temporary file's rename touched the folder: nothing is left beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), std::filesystem::directory_iterator()), 1);
}

TEST_F(SortFile, HeaderAloneAndEmptyFile) {
    const std::string header = write("h.csv", "a,b\n");
    // A header with no data lines is copied along with its line end.
    sort_file_by_keys(header, ',', "CC", {1}, path("out.csv"));
    EXPECT_EQ(read(path("out.csv")), "a,b\n");
    // An empty file with empty kinds gives an empty output.
    sort_file_by_keys(write("e.csv", ""), ',', "", {1}, path("out2.csv"));
    EXPECT_EQ(read(path("out2.csv")), "");
}

TEST_F(SortFile, MissingFilesLeaveOutputAlone) {
    // A missing input is reported as an input-file error.
    EXPECT_EQ(thrown_text([&] { sort_file_by_keys(path("none.csv"), ',', "N", {1}, path("o.csv")); }),
              "Error: cannot open input file " + path("none.csv"));
    // A folder given as the input gives the same message.
    EXPECT_EQ(thrown_text([&] { sort_file_by_keys(folder_.string(), ',', "N", {1}, path("o.csv")); }),
              "Error: cannot open input file " + folder_.string());
    const std::string in = write("in.csv", "a\n2\n1\n");
    const std::string out = path("no-folder/o.csv");
    // The output's folder does not exist, so opening the output fails.
    EXPECT_EQ(thrown_text([&] { sort_file_by_keys(in, ',', "N", {1}, out); }),
              "Error: cannot open output file " + out);
    // The input is unchanged after the failed output.
    EXPECT_EQ(read(in), "a\n2\n1\n");
}
