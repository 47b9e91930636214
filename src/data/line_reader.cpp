#include "data/line_reader.h"

#include <cstring>
#include <filesystem>
#include <system_error>

#include "core/error.h"
#include "core/file_names.h"

namespace velquor {

namespace {
// Large enough that a read call costs little per byte, small enough to stay in the cache.
constexpr std::size_t first_capacity = std::size_t(1) << 18;
}

line_reader::~line_reader() { close(); }

bool line_reader::open(const std::string& path) {
    close();
    path_ = path;
    file_ = open_input_file(path);
    if (!file_) return false;
    std::setvbuf(file_, nullptr, _IONBF, 0);  // the reader buffers for itself
    if (!buffer_) allocate(first_capacity);
    begin_ = scan_ = end_ = 0;
    at_end_ = false;
    return true;
}

void line_reader::allocate(std::size_t capacity) {
    buffer_.reset(new char[capacity + padding]);
    std::memset(buffer_.get() + capacity, 0, padding);
    capacity_ = capacity;
}

void line_reader::close() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
}

// Reads more of the file behind the unread bytes; false when nothing more came.
bool line_reader::fill() {
    if (at_end_ || !file_) return false;
    if (begin_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        scan_ -= begin_;
        begin_ = 0;
    }
    if (end_ == capacity_) {
        if (capacity_ >= max_line_bytes)
            throw velquor::error(std::string("Error: a line longer than ") + std::to_string(max_line_bytes) +
                                 " bytes in " + path_);
        std::unique_ptr<char[]> kept = std::move(buffer_);
        allocate(capacity_ * 2);
        std::memcpy(buffer_.get(), kept.get(), end_);
    }
#if defined(_WIN32)
    // After a short read Windows' C runtime keeps an end-of-file mark on the stream and on the
    // descriptor, which would hide what was written since; a seek to the current place clears
    // both, so that a growing file reads as with glibc.
    std::fseek(file_, 0, SEEK_CUR);
#endif
    std::size_t got = std::fread(buffer_.get() + end_, 1, capacity_ - end_, file_);
    if (got == 0) {
        if (std::ferror(file_)) throw velquor::error(read_error_message(path_));
        at_end_ = true;
        return false;
    }
    end_ += got;
    return true;
}

bool line_reader::read_line(std::string_view& line) {
    for (;;) {
        char* base = buffer_.get();
        if (scan_ < end_) {
            auto* lf = static_cast<char*>(std::memchr(base + scan_, '\n', end_ - scan_));
            if (lf) {
                std::size_t stop = static_cast<std::size_t>(lf - base) + 1;
                std::size_t length = stop - begin_;
                if (length >= 2 && base[stop - 2] == '\r') {
                    base[stop - 2] = '\n';
                    --length;
                }
                line = std::string_view(base + begin_, length);
                begin_ = scan_ = stop;
                return true;
            }
            scan_ = end_;
        }
        if (!fill()) {
            if (begin_ == end_) return false;
            line = std::string_view(buffer_.get() + begin_, end_ - begin_);
            begin_ = scan_ = end_;
            return true;
        }
    }
}

std::int64_t line_reader::count_remaining_lines() {
    // Line feeds counted block by block, never handed out or moved as lines.
    std::int64_t count = 0;
    bool open_line = false;  // bytes after the last line feed seen
    do {
        const char* p = buffer_.get() + begin_;
        const char* const end = buffer_.get() + end_;
        while (p != end) {
            const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
            if (!lf) {
                open_line = true;
                break;
            }
            ++count;
            open_line = false;
            p = static_cast<const char*>(lf) + 1;
        }
        begin_ = scan_ = end_;
    } while (fill());
    return count + (open_line ? 1 : 0);
}

std::FILE* open_input_file(const std::string& path) {
    const std::filesystem::path native = native_file_name(path);
    std::error_code error;
    if (std::filesystem::is_directory(native, error)) return nullptr;
    return open_file(native, "rb");
}

std::string read_error_message(const std::string& path) { return "Error: cannot read file " + path; }

void open_data_file(line_reader& reader, const std::string& path) {
    if (!reader.open(path)) throw velquor::error(std::string("Error: cannot open file ") + path);
}

}  // namespace velquor
