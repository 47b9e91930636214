// The kit's rectangular table of cells: every range argument arrives as one and every
// result leaves as one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace xlw {

// An Excel error value in a cell (#N/A is 42, #VALUE! is 15, ...).
struct CellError {
    int code;
    bool operator==(const CellError& o) const { return code == o.code; }
};

class CellValue {
public:
    CellValue() = default;
    CellValue(double x) : value_(x) {}
    CellValue(int x) : value_(static_cast<double>(x)) {}
    CellValue(unsigned int x) : value_(static_cast<double>(x)) {}
    CellValue(long x) : value_(static_cast<double>(x)) {}
    CellValue(unsigned long x) : value_(static_cast<double>(x)) {}
    CellValue(long long x) : value_(static_cast<double>(x)) {}
    CellValue(unsigned long long x) : value_(static_cast<double>(x)) {}
    CellValue(bool b) : value_(b) {}
    CellValue(const char* s) : value_(std::string(s)) {}
    CellValue(std::string s) : value_(std::move(s)) {}
    CellValue(std::u16string s) : value_(std::move(s)) {}
    CellValue(CellError e) : value_(e) {}

    bool IsANumber() const { return std::holds_alternative<double>(value_); }
    bool IsAString() const { return std::holds_alternative<std::string>(value_); }
    bool IsAWstring() const { return std::holds_alternative<std::u16string>(value_); }
    bool IsText() const { return IsAString() || IsAWstring(); }
    bool IsBoolean() const { return std::holds_alternative<bool>(value_); }
    bool IsError() const { return std::holds_alternative<CellError>(value_); }
    bool IsEmpty() const { return std::holds_alternative<std::monostate>(value_); }

    // Direct accessors: the wrong kind throws the kit's general exception.
    double NumericValue() const;
    const std::string& StringValue() const;
    const std::u16string& WstringValue() const;
    bool BooleanValue() const;
    int ErrorValue() const;

    void clear() { value_ = std::monostate{}; }

    bool operator==(const CellValue& o) const { return value_ == o.value_; }
    bool operator!=(const CellValue& o) const { return !(*this == o); }

private:
    std::variant<std::monostate, double, std::string, std::u16string, bool, CellError> value_;
};

class CellMatrix {
public:
    CellMatrix() = default;
    CellMatrix(std::size_t rows, std::size_t columns);
    // A 1 x 1 table holding one value.
    explicit CellMatrix(const CellValue& value);

    std::size_t RowsInStructure() const { return rows_; }
    std::size_t ColumnsInStructure() const { return columns_; }

    CellValue& operator()(std::size_t row, std::size_t column) { return cells_[row * columns_ + column]; }
    const CellValue& operator()(std::size_t row, std::size_t column) const {
        return cells_[row * columns_ + column];
    }

    // Appends the rows of another table at the bottom; the wider of the two widths wins and
    // cells that neither table fills stay empty.
    void PushBottom(const CellMatrix& below);

    // True when the table is built; the result conversion widens the table to the calling
    // range only while it is true.
    bool widening() const { return widening_; }
    void set_widening(bool widen) { widening_ = widen; }

private:
    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    std::vector<CellValue> cells_;
    bool widening_ = true;
};

}  // namespace xlw

using xlw::CellError;
using xlw::CellMatrix;
using xlw::CellValue;
