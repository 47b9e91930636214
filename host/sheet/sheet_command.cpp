#include "sheet_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>

#include "arguments.h"
#include "cli.h"
#include "evaluator.h"
#include "messages.h"

namespace velquor::host::sheet {

namespace {

namespace fs = std::filesystem;

bool same_file(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    return fs::equivalent(a, b, ec);
}

}  // namespace

SheetCommand parse_sheet_command(const std::vector<std::string>& words) {
    SheetCommand command;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string& w = words[i];
        if (w == "--out") {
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

namespace {

// Writes all of the text to an open file; false on failure (errno tells why).
bool write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

void replace_file(const std::string& path, const std::string& text) {
    struct stat existing;
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or a pipe (/dev/stdout, a FIFO) is written to, never replaced by a file.
        int fd = ::open(path.c_str(), O_WRONLY);
        bool written = fd >= 0 && write_all(fd, text);
        std::string why = std::strerror(errno);
        if (fd >= 0 && ::close(fd) != 0 && written) {
            written = false;
            why = std::strerror(errno);
        }
        if (!written) throw std::runtime_error("cannot write " + path + ": " + why);
        return;
    }
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) throw std::runtime_error("cannot write beside " + path + ": " + std::strerror(errno));
    // mkstemp makes the file private: give it the mode of the file it replaces, or that of a
    // file created as usual.
    mode_t mode = 0;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    bool written = write_all(fd, text);
    if (::close(fd) != 0) written = false;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + path + ": " + why);
    }
}

int run_sheet(const std::vector<std::string>& words, const std::string& addin_path, OutputChannel& out) {
    SheetCommand command = parse_sheet_command(words);
    if (!command.out.empty() && same_file(command.out, command.book))
        throw UsageError("--out " + command.out + " is the book itself");
    CsvRows book = read_csv_rows(command.book);
    // The sheet is written whole, its rows by its widest row: a book that would be written larger
    // than results may stretch it is refused before anything is evaluated.
    const std::size_t widest = widest_row(book);
    if (widest > k_max_sheet_cells / book.size())
        throw UsageError(command.book + " would be written as " + std::to_string(book.size()) + "x" +
                         std::to_string(widest) + " cells (its rows by its widest row), more than " +
                         std::to_string(k_max_sheet_cells) + " cells");
    Grid grid(std::move(book));
    auto addin = open_addin(addin_path);
    Evaluator evaluator(grid, command.book, *addin, messages());
    evaluator.run();
    addin->close();
    std::string text = grid.csv();
    if (command.out.empty()) {
        if (!out.write(text)) {
            messages() << "velquor: cannot write the sheet to standard output" << std::endl;
            return k_exit_load_failed;
        }
        return k_exit_answered;
    }
    for (const fs::path& input : evaluator.sheet_files())
        if (same_file(command.out, input)) {
            messages() << "velquor: --out " << command.out << " is " << input.string()
                      << ", a sheet the book reads; nothing written" << std::endl;
            return k_exit_usage;
        }
    replace_file(command.out, text);
    return k_exit_answered;
}

}  // namespace velquor::host::sheet
