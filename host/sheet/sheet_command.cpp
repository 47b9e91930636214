/*
 * Runs the sheet command. parse_sheet_command takes the book and an optional --out from the words.
 * run_sheet refuses an --out that is the book and reads the book's rows. It then refuses a book
 * whose rows times widest row exceed k_max_sheet_cells, builds the Grid, lets the Evaluator fill
 * it through the add-in and renders it as CSV. The text goes to the output channel, or replaces
 * the --out file unless that file is one of the sheets the evaluation read.
 */
#include "sheet_command.h"

#include <filesystem>
#include <iostream>

#include "arguments.h"
#include "cli.h"
#include "evaluator.h"
#include "messages.h"
#include "system.h"

namespace velquor::host::sheet {

namespace {

namespace fs = std::filesystem;

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // With an error code, a path that does not exist or cannot be checked gives false, so an --out
    // not yet created is never the same file.
    return fs::equivalent(a, b, ec);
}

bool same_file(const std::string& a, const std::string& b) {
    return same_file(system::native_path(a), system::native_path(b));
}

}  // namespace

SheetCommand parse_sheet_command(const std::vector<std::string>& words) {
    SheetCommand command;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--out") {
            // "--out" as the last word, or followed by an empty word, is refused.
            if (i + 1 == words.size() || words[i + 1].empty()) throw UsageError("--out wants a file name");
            command.out = words[++i];
        } else if (w.compare(0, 6, "--out=") == 0 && w.size() > 6) {
            command.out = w.substr(6);
        } else if (w.size() >= 2 && w.compare(0, 2, "--") == 0) {
            throw UsageError("unknown option " + w);
        } else if (command.book.empty() && !w.empty()) {
            command.book = w;
        } else {
            throw UsageError("sheet takes one book file");
        }
    }
    if (command.book.empty()) throw UsageError("sheet wants a book file");
    return command;
}

int run_sheet(const std::vector<std::string>& words, const std::string& addin_path, OutputChannel& out) {
    SheetCommand command = parse_sheet_command(words);
    // Checked before anything is read or evaluated, so the book itself is never replaced.
    if (!command.out.empty() && same_file(command.out, command.book))
        throw RefusedFile("--out " + command.out + " is the book itself");
    CsvRows book = read_csv_rows(command.book);
    // The sheet is written whole, its rows by its widest row: a book that would be written larger
    // than results may stretch it is refused before anything is evaluated.
    const std::size_t widest = widest_row(book);
    // Dividing instead of multiplying keeps the test from overflowing: 2^24 / 4096 rows allows
    // rows of at most 4096 cells.
    if (widest > k_max_sheet_cells / book.size())
        throw RefusedFile(command.book + " would be written as " + std::to_string(book.size()) + "x" +
                         std::to_string(widest) + " cells (its rows by its widest row), more than " +
                         std::to_string(k_max_sheet_cells) + " cells");
    require_within_sheet(command.book, book.size(), widest);
    Grid grid(std::move(book));
    auto addin = open_addin(addin_path);
    Evaluator evaluator(grid, system::native_path(command.book), *addin, messages());
    evaluator.run();
    // The add-in is closed before the output is rendered and written.
    addin->close();
    std::string text = grid.csv();
    if (command.out.empty()) return write_output(out, text, "the sheet");
    // The sheets the book read are known only after the evaluation, so this check comes last and
    // discards the evaluated sheet.
    for (const fs::path& input : evaluator.sheet_files())
        if (same_file(system::native_path(command.out), input)) {
            messages() << "velquor: --out " << command.out << " is " << system::utf8_path(input)
                      << ", a sheet the book reads; nothing written" << std::endl;
            return k_exit_usage;
        }
    // Written through a temporary file and a rename, so a reader of --out never sees half a sheet.
    system::replace_file(command.out, text);
    return k_exit_answered;
}

}  // namespace velquor::host::sheet
