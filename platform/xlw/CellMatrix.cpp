#include "CellMatrix.h"

#include "XlfException.h"

namespace xlw {

double CellValue::NumericValue() const {
    if (const double* x = std::get_if<double>(&value_)) return *x;
    throw XlfGeneralException("non number cell asked to be a number");
}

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
    // Sizes come from user ranges: refuse a product that overflows rather than wrap.
    if (columns != 0 && rows > SIZE_MAX / sizeof(CellValue) / columns)
        throw XlfGeneralException("CellMatrix too large");
    cells_.resize(rows * columns);
}

CellMatrix::CellMatrix(const CellValue& value) : rows_(1), columns_(1), cells_(1, value) {}

void CellMatrix::PushBottom(const CellMatrix& below) {
    std::size_t new_columns = columns_ > below.columns_ ? columns_ : below.columns_;
    std::size_t new_rows = rows_ + below.rows_;
    if (new_columns == columns_) {
        cells_.reserve(new_rows * new_columns);
        for (std::size_t i = 0; i < below.rows_; ++i) {
            for (std::size_t j = 0; j < below.columns_; ++j) cells_.push_back(below(i, j));
            cells_.resize(cells_.size() + (new_columns - below.columns_));
        }
    } else {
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
