// Line-by-line reading of a data file. The file is read in binary in large blocks and a
// carriage return directly before a line feed is dropped, so a file written on Windows
// reads exactly like one written with bare line feeds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "core/text_numbers.h"

namespace velquor {

class line_reader {
public:
    // The longest line (line end included) that will be held; a longer one fails the read.
    static constexpr std::size_t max_line_bytes = std::size_t(1) << 30;
    // Bytes that may be read after the end of any line handed out (see read_padded_number).
    static constexpr std::size_t padding = number_padding;

    line_reader() = default;
    line_reader(const line_reader&) = delete;
    line_reader& operator=(const line_reader&) = delete;
    ~line_reader();

    // Opens (or reopens from the start) the file; false when it cannot be opened.
    bool open(const std::string& path);
    void close();
    bool is_open() const { return file_ != nullptr; }
    const std::string& path() const { return path_; }

    // The next line, its line feed included when it has one; the view stays valid until the
    // next call. False at the end of the file: a last line without a line end is still a
    // line, and the end right after a line feed adds none. A read error throws
    // "Error: cannot read file " + path.
    bool read_line(std::string_view& line);

    // Counts the lines from here to the end of the file without handing them out.
    std::int64_t count_remaining_lines();

private:
    bool fill();
    void allocate(std::size_t capacity);

    std::FILE* file_ = nullptr;
    std::string path_;
    std::unique_ptr<char[]> buffer_;
    std::size_t capacity_ = 0;
    std::size_t begin_ = 0;  // first byte not yet handed out
    std::size_t scan_ = 0;   // bytes before this one hold no line feed
    std::size_t end_ = 0;    // bytes read into the buffer
    bool at_end_ = false;
};

// Opens a file for reading in binary; null when it cannot be opened, a folder included (which
// some systems open but never read).
std::FILE* open_input_file(const std::string& path);

// "Error: cannot read file " + path: the file opened but a read failed.
std::string read_error_message(const std::string& path);

// Opens the reader on the path or throws "Error: cannot open file " + path.
void open_data_file(line_reader& reader, const std::string& path);

}  // namespace velquor
