// Takes a fuzz input apart into small decisions and pieces of text, front to back. Past the
// end every read gives zero or an empty text, so any input decodes to something.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class fuzz_bytes {
public:
    fuzz_bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return pos_ >= size_; }
    std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // A number in [0, count), count > 0.
    std::size_t pick(std::size_t count) { return byte() % count; }
    // Eight raw bytes as a double: NaN, infinities and subnormals come with the rest.
    double raw_double() {
        std::uint8_t b[sizeof(double)] = {};
        for (auto& x : b) x = byte();
        double d;
        std::memcpy(&d, b, sizeof d);
        return d;
    }
    // A text whose length is the next byte.
    std::string short_text() { return text(byte()); }
    std::string text(std::size_t length) {
        const std::size_t n = length < size_ - pos_ ? length : (pos_ < size_ ? size_ - pos_ : 0);
        std::string out(reinterpret_cast<const char*>(data_) + pos_, n);
        pos_ += n;
        return out;
    }
    // Everything not read yet.
    std::string_view rest() const {
        return pos_ < size_ ? std::string_view(reinterpret_cast<const char*>(data_) + pos_, size_ - pos_)
                            : std::string_view();
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};
