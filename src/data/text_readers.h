// Readers of named variables of a data file as texts, and of mixed tables whose columns are
// numeric or character after the first data line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/mixed_table.h"
#include "core/row_matrix.h"

namespace velquor {

// Per name, its non-empty fields right-trimmed, and the count of empty ones.
void read_file_text_columns(const std::string& path, char delimiter, const std::vector<std::string>& names,
                            std::vector<std::vector<std::string>>& columns, std::vector<int>& missing);
// The named columns (every column when names is empty; names then become the header), each
// 'N' or 'C' after its trimmed field on the first data line. Every data line must have as
// many fields as the header. A file without a data line gives no rows and 'C' columns.
void read_file_mixed_table(const std::string& path, char delimiter, std::vector<std::string>& names,
                           mixedTable& table);
// At most max_records data lines as rows of fields as split: the named columns, or with no
// names every field (names then become the header, both padded to the widest line).
void read_file_text_rows(const std::string& path, char delimiter, std::vector<std::string>& names,
                         string_matrix& rows, int max_records);

}  // namespace velquor
