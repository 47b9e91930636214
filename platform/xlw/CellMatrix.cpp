/*
 * Implements the cell accessors and the table's three forms: owned cells, an Excel array read in
 * place, or a row-major block of numbers. The factories check sizes, and for Excel arrays element
 * types, before anything is read. NumberAt and CellAt convert one cell per call, while reference
 * access and PushBottom call MakeCells, which turns the whole table into cells once and drops the
 * other storage. Copies never keep the Excel pointer, and transposition keeps the numbers form
 * whenever every value is numeric.
 */
#include "CellMatrix.h"

#include "../xlcall.h"
#include "XlfException.h"

namespace xlw {

namespace {

// Sizes come from user ranges: refuse a product that overflows rather than wrap.
void check_size(std::size_t rows, std::size_t columns) {
    // Dividing instead of multiplying keeps the test itself from wrapping; a zero width passes,
    // since the product is then 0.
    if (columns != 0 && rows > SIZE_MAX / sizeof(CellValue) / columns)
        throw XlfGeneralException("CellMatrix too large");
}

// Callers pass the type with the ownership bits removed; references, arrays, flow and big data are
// refused.
bool is_cell_type(DWORD type) {
    switch (type) {
        case xltypeNum:
        case xltypeInt:
        case xltypeStr:
        case xltypeBool:
        case xltypeErr:
        case xltypeNil:
        case xltypeMissing: return true;
        default: return false;
    }
}

// Texts stay wide; an integer is a number.
CellValue cell_from_element(const XLOPER12& element) {
    switch (base_type(element)) {
        case xltypeNum: return CellValue(element.val.num);
        case xltypeInt: return CellValue(static_cast<double>(element.val.w));
        case xltypeStr:
            // str[0] is the character count and the text follows it, so {3,'a','b','c'} gives
            // "abc"; a null pointer gives empty text, and nil or missing fall to an empty cell.
            return element.val.str ? CellValue(std::u16string(element.val.str + 1, element.val.str + 1 + element.val.str[0]))
                                   : CellValue(std::u16string());
        case xltypeBool: return CellValue(element.val.xbool != 0);
        case xltypeErr: return CellValue(CellError{element.val.err});
        default: return CellValue();
    }
}

}  // namespace

double CellValue::NumericValue() const {
    if (const double* x = std::get_if<double>(&value_)) return *x;
    throw XlfGeneralException("non number cell asked to be a number");
}

// Only the exact alternative answers: a wide text cell throws here, and a narrow one throws in
// WstringValue.
const std::string& CellValue::StringValue() const {
    if (const std::string* s = std::get_if<std::string>(&value_)) return *s;
    throw XlfGeneralException("non string cell asked to be a string");
}

const std::u16string& CellValue::WstringValue() const {
    if (const std::u16string* s = std::get_if<std::u16string>(&value_)) return *s;
    throw XlfGeneralException("non wstring cell asked to be a wstring");
}

bool CellValue::BooleanValue() const {
    if (const bool* b = std::get_if<bool>(&value_)) return *b;
    throw XlfGeneralException("non boolean cell asked to be a bool");
}

int CellValue::ErrorValue() const {
    if (const CellError* e = std::get_if<CellError>(&value_)) return e->code;
    throw XlfGeneralException("non error cell asked to be an error");
}

CellMatrix::CellMatrix(std::size_t rows, std::size_t columns) : rows_(rows), columns_(columns) {
    check_size(rows, columns);
    cells_.resize(rows * columns);
}

CellMatrix::CellMatrix(const CellValue& value) : rows_(1), columns_(1), cells_(1, value) {}

CellMatrix CellMatrix::FromExcelArray(const xloper12* elements, std::size_t rows, std::size_t columns) {
    check_size(rows, columns);
    // Refused now, as when the cells were made at once, not at the first read of the value.
    for (std::size_t k = 0, n = rows * columns; k < n; ++k)
        if (!is_cell_type(base_type(elements[k])))
            throw XlfGeneralException("Unsupported type in CellMatrix conversion");
    // The table points into the caller's array; cells made later convert from it at that time.
    CellMatrix table;
    table.rows_ = rows;
    table.columns_ = columns;
    table.elements_ = elements;
    table.form_ = Form::excel;
    return table;
}

CellMatrix CellMatrix::FromNumbers(std::size_t rows, std::size_t columns, std::vector<double> numbers) {
    check_size(rows, columns);
    if (numbers.size() != rows * columns) throw XlfGeneralException("CellMatrix numbers do not fill the table");
    CellMatrix table;
    table.rows_ = rows;
    table.columns_ = columns;
    table.numbers_ = std::move(numbers);
    table.form_ = Form::numbers;
    return table;
}

CellMatrix::CellMatrix(const CellMatrix& other) { CopyFrom(other); }

// The guard matters because CopyFrom clears cells_ before reading other.cells_, which would empty
// a table assigned to itself.
CellMatrix& CellMatrix::operator=(const CellMatrix& other) {
    if (this != &other) CopyFrom(other);
    return *this;
}

// A copy may outlive the Excel array, so it takes cells of its own.
void CellMatrix::CopyFrom(const CellMatrix& other) {
    rows_ = other.rows_;
    columns_ = other.columns_;
    widening_ = other.widening_;
    elements_ = nullptr;
    numbers_.clear();
    cells_.clear();
    // An Excel-form source becomes cells here, so the copy no longer depends on the array.
    form_ = other.form_ == Form::numbers ? Form::numbers : Form::cells;
    if (other.form_ == Form::cells) {
        cells_ = other.cells_;
    } else if (other.form_ == Form::numbers) {
        numbers_ = other.numbers_;
    } else {
        cells_.reserve(rows_ * columns_);
        for (std::size_t k = 0, n = rows_ * columns_; k < n; ++k) cells_.push_back(cell_from_element(other.elements_[k]));
    }
}

void CellMatrix::MakeCellsNow() const {
    const std::size_t n = rows_ * columns_;
    // Building into a local vector and swapping leaves the table in its old form if a conversion
    // throws; swapping numbers_ with an empty vector also frees its memory, which clear would
    // keep.
    std::vector<CellValue> cells;
    cells.reserve(n);
    if (form_ == Form::numbers)
        for (std::size_t k = 0; k < n; ++k) cells.emplace_back(numbers_[k]);
    else
        for (std::size_t k = 0; k < n; ++k) cells.push_back(cell_from_element(elements_[k]));
    cells_.swap(cells);
    std::vector<double>().swap(numbers_);
    elements_ = nullptr;
    form_ = Form::cells;
}

// Only xltypeNum and xltypeInt count: a text such as "1" is not a number.
bool CellMatrix::ExcelNumber(std::size_t k, double& value) const {
    const XLOPER12& e = elements_[k];
    switch (base_type(e)) {
        case xltypeNum: value = e.val.num; return true;
        case xltypeInt: value = static_cast<double>(e.val.w); return true;
        default: return false;
    }
}

CellValue CellMatrix::CellAt(std::size_t row, std::size_t column) const {
    const std::size_t k = row * columns_ + column;
    switch (form_) {
        case Form::numbers: return CellValue(numbers_[k]);
        case Form::excel: return cell_from_element(elements_[k]);
        default: return cells_[k];
    }
}

// Element (i, j) goes to index j*rows+i: numbers [a b c; d e f] become [a d; b e; c f], 3 x 2; an
// Excel table is scanned first and leaves that path at its first non-number.
CellMatrix CellMatrix::Transposed() const {
    std::vector<double> numbers;
    bool all_numbers = form_ == Form::numbers;
    if (form_ == Form::excel) {
        all_numbers = true;
        double x;
        for (std::size_t k = 0, n = rows_ * columns_; k < n && all_numbers; ++k) all_numbers = ExcelNumber(k, x);
    }
    if (all_numbers) {
        numbers.resize(rows_ * columns_);
        for (std::size_t i = 0; i < rows_; ++i)
            for (std::size_t j = 0; j < columns_; ++j) NumberAt(i, j, numbers[j * rows_ + i]);
        return FromNumbers(columns_, rows_, std::move(numbers));
    }
    CellMatrix result(columns_, rows_);
    for (std::size_t i = 0; i < rows_; ++i)
        for (std::size_t j = 0; j < columns_; ++j) result.cells_[j * rows_ + i] = CellAt(i, j);
    return result;
}

void CellMatrix::PushBottom(const CellMatrix& below) {
    // below(i, j) goes through the const operator(), so a below table held as numbers or an Excel
    // array is turned into cells too.
    MakeCells();
    std::size_t new_columns = columns_ > below.columns_ ? columns_ : below.columns_;
    std::size_t new_rows = rows_ + below.rows_;
    // When this table is at least as wide, its rows stay in place and each appended row is padded
    // with empty cells: 2x3 plus 1x2 gives 9 cells, 3x3.
    if (new_columns == columns_) {
        cells_.reserve(new_rows * new_columns);
        for (std::size_t i = 0; i < below.rows_; ++i) {
            for (std::size_t j = 0; j < below.columns_; ++j) cells_.push_back(below(i, j));
            cells_.resize(cells_.size() + (new_columns - below.columns_));
        }
    } else {
        // A wider below table changes the row stride, so every cell is laid out anew: in 2x2 plus
        // 1x3, cell (1,1) moves from index 3 to 4.
        std::vector<CellValue> cells(new_rows * new_columns);
        for (std::size_t i = 0; i < rows_; ++i)
            for (std::size_t j = 0; j < columns_; ++j) cells[i * new_columns + j] = std::move(cells_[i * columns_ + j]);
        for (std::size_t i = 0; i < below.rows_; ++i)
            for (std::size_t j = 0; j < below.columns_; ++j) cells[(rows_ + i) * new_columns + j] = below(i, j);
        cells_.swap(cells);
    }
    rows_ = new_rows;
    columns_ = new_columns;
}

}  // namespace xlw
