// `velquor sheet BOOK.csv [--out FILE]`: evaluates a book and writes the evaluated sheet as
// CSV to standard output or FILE; the book and the sheets it reads are never written.
#pragma once

#include <string>
#include <vector>

#include "output_channel.h"

namespace velquor::host::sheet {

struct SheetCommand {
    std::string book;
    std::string out;  // empty: standard output
};

// The words after "sheet"; throws UsageError.
SheetCommand parse_sheet_command(const std::vector<std::string>& words);

// Returns the exit status.
int run_sheet(const std::vector<std::string>& words, const std::string& addin_path, OutputChannel& out);


}  // namespace velquor::host::sheet
