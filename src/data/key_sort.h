// Sorting data rows or file lines by a list of keys, each numeric or text, ascending or
// descending. The sorts are not stable.
#pragma once

#include <string>
#include <vector>

namespace velquor {

// The sort keys of one data row or line: the numeric keys and the text keys, each in key
// order, and the 0-based position of the record in its source.
struct keyRecord {
    std::vector<double> numericKeys;
    std::vector<std::string> textKeys;
    int row = 0;
};

// Orders records under key-type letters: 'N' numeric ascending, 'n' numeric descending,
// 'C' text ascending, any other letter text descending. A NaN key goes last.
struct compare_key_records {
    std::string keyTypes;
    bool operator()(const keyRecord& x, const keyRecord& y) const;
};

// The sorted order of n data rows, given the texts of each key's column, a kind letter
// ('N' or 'C') per key and the signed column numbers (a negative one sorts descending).
// Numeric keys take atof of their texts.
void order_by_key_columns(const std::vector<std::vector<std::string>>& key_columns, const std::string& kinds,
                          const std::vector<int>& signed_columns, std::vector<int>& order);

// Sorts the data lines of a file by the signed 1-based columns, the kind of each from the
// column-type string, and writes the header and the sorted lines to the output (which may
// be the input: it is replaced through a temporary file). A field missing from a short line
// reads as an empty field.
void sort_file_by_keys(const std::string& input_path, char delimiter, const std::string& column_types,
                       const std::vector<int>& signed_columns, const std::string& output_path);

}  // namespace velquor
