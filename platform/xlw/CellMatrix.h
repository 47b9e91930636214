// The kit's rectangular table of cells: every range argument arrives as one and every
// result leaves as one.
//
// A table holds its cells in one of three forms: cells, the argument's own Excel array read in
// place, or a block of numbers. The last two make no cell objects until a cell is asked for by
// reference (operator()); NumberAt and CellAt read any form without making them, so the
// converters and the result building pay per cell only for what a cell is. Making the cells
// changes a const table, so a table of the last two forms belongs to one thread (the worksheet
// functions are not registered thread-safe).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

struct xloper12;

namespace xlw {

class CellMatrix;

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
    friend class CellMatrix;
    std::variant<std::monostate, double, std::string, std::u16string, bool, CellError> value_;
};

class CellMatrix {
public:
    CellMatrix() = default;
    CellMatrix(std::size_t rows, std::size_t columns);
    // A 1 x 1 table holding one value.
    explicit CellMatrix(const CellValue& value);
    // Excel's rows x columns values, read in place: the array must outlive the table and its
    // moves (an argument's array lives for the whole call); a copy owns its cells. Every value
    // must be a number, an integer, a text, a boolean, an error, missing or nil.
    static CellMatrix FromExcelArray(const xloper12* elements, std::size_t rows, std::size_t columns);
    // rows x columns numbers, row by row.
    static CellMatrix FromNumbers(std::size_t rows, std::size_t columns, std::vector<double> numbers);

    CellMatrix(const CellMatrix& other);
    CellMatrix& operator=(const CellMatrix& other);
    CellMatrix(CellMatrix&&) noexcept = default;
    CellMatrix& operator=(CellMatrix&&) noexcept = default;

    std::size_t RowsInStructure() const { return rows_; }
    std::size_t ColumnsInStructure() const { return columns_; }

    CellValue& operator()(std::size_t row, std::size_t column) {
        MakeCells();
        return cells_[row * columns_ + column];
    }
    const CellValue& operator()(std::size_t row, std::size_t column) const {
        MakeCells();
        return cells_[row * columns_ + column];
    }

    // True, with the value, when the cell is a number (an Excel integer counts as one).
    bool NumberAt(std::size_t row, std::size_t column, double& value) const {
        const std::size_t k = row * columns_ + column;
        if (form_ == Form::numbers) {
            value = numbers_[k];
            return true;
        }
        if (form_ == Form::excel) return ExcelNumber(k, value);
        if (const double* x = std::get_if<double>(&cells_[k].value_)) {
            value = *x;
            return true;
        }
        return false;
    }
    // A copy of the cell.
    CellValue CellAt(std::size_t row, std::size_t column) const;
    // The cells row by row while the table holds them as cells, else null.
    const CellValue* CellsIfMade() const { return form_ == Form::cells ? cells_.data() : nullptr; }
    // The numbers row by row of a table built from numbers, else null.
    const double* NumbersIfBlock() const { return form_ == Form::numbers ? numbers_.data() : nullptr; }

    // columns x rows: cell (j, i) is cell (i, j); a table of numbers stays one.
    CellMatrix Transposed() const;

    // Appends the rows of another table at the bottom; the wider of the two widths wins and
    // cells that neither table fills stay empty.
    void PushBottom(const CellMatrix& below);

    // True when the table is built; the result conversion widens the table to the calling
    // range only while it is true.
    bool widening() const { return widening_; }
    void set_widening(bool widen) { widening_ = widen; }

private:
    enum class Form : unsigned char { cells, excel, numbers };

    void MakeCells() const {
        if (form_ != Form::cells) MakeCellsNow();
    }
    void MakeCellsNow() const;
    bool ExcelNumber(std::size_t k, double& value) const;
    void CopyFrom(const CellMatrix& other);

    std::size_t rows_ = 0;
    std::size_t columns_ = 0;
    mutable std::vector<CellValue> cells_;
    mutable std::vector<double> numbers_;
    mutable const xloper12* elements_ = nullptr;
    mutable Form form_ = Form::cells;
    bool widening_ = true;
};

}  // namespace xlw

using xlw::CellError;
using xlw::CellMatrix;
using xlw::CellValue;
