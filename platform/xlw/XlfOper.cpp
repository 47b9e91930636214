#include "XlfOper.h"

#include <algorithm>
#include <cstring>
#include <iostream>

#include "core/sheet_limits.h"
#include "core/text_codec.h"
#include "TempMemory.h"
#include "XlfException.h"
#include "XlfExcel.h"

namespace xlw {

std::string text_from_excel(const XCHAR* str) {
    if (!str) return std::string();
    return velquor::text_codec::narrow(reinterpret_cast<const char16_t*>(str + 1), str[0]);
}

namespace {

// Frees what Excel allocated for an answer.
void free_excel_value(XLOPER12& value) {
    LPXLOPER12 args[] = {&value};
    XlfExcel::Instance().Call(xlFree, nullptr, 1, args);
}

// Size of the calling range; 0 x 0 when Excel gives none.
void caller_size(std::size_t& rows, std::size_t& columns) {
    rows = columns = 0;
    XLOPER12 caller{};
    if (XlfExcel::Instance().Call(xlfCaller, &caller, 0, nullptr) != xlretSuccess) return;
    DWORD type = base_type(caller);
    const XLREF12* ref = nullptr;
    if (type == xltypeSRef) ref = &caller.val.sref.ref;
    else if (type == xltypeRef && caller.val.mref.lpmref && caller.val.mref.lpmref->count > 0)
        ref = &caller.val.mref.lpmref->reftbl[0];
    if (ref && ref->rwLast >= ref->rwFirst && ref->colLast >= ref->colFirst) {
        rows = static_cast<std::size_t>(ref->rwLast - ref->rwFirst) + 1;
        columns = static_cast<std::size_t>(ref->colLast - ref->colFirst) + 1;
    }
    free_excel_value(caller);
}

// Units of a text as Excel gets it: cut to 32767, with a line on the error stream.
std::size_t excel_text_length(std::size_t length) {
    if (length <= static_cast<std::size_t>(xlMaxStringLength)) return length;
    std::cerr << "String truncated to 32767 bytes" << std::endl;
    return xlMaxStringLength;
}

// Units of a text cell as Excel gets it, before the cut.
std::size_t cell_text_size(const CellValue& cell) {
    if (cell.IsAWstring()) return cell.WstringValue().size();
    const std::string& text = cell.StringValue();
    return velquor::text_codec::widened_size(text.data(), text.size());
}

// Writes a program text, length-prefixed and cut to length units, at out.
void write_excel_text(const std::string& text, std::size_t length, XCHAR* out) {
    out[0] = static_cast<XCHAR>(length);
    velquor::text_codec::widen_to(text.data(), text.size(), length, reinterpret_cast<char16_t*>(out + 1));
}

// The same for a text cell, narrow or wide.
void write_cell_text(const CellValue& cell, std::size_t length, XCHAR* out) {
    if (!cell.IsAWstring()) return write_excel_text(cell.StringValue(), length, out);
    out[0] = static_cast<XCHAR>(length);
    std::memcpy(out + 1, cell.WstringValue().data(), length * sizeof(XCHAR));
}

}  // namespace

CellMatrix XlfOper::AsCellMatrix(const char* name) const {
    if (!value_) return CellMatrix(1, 1);
    DWORD type = base_type(*value_);
    if (type == xltypeMissing || type == xltypeNil) return CellMatrix(1, 1);
    if (type == xltypeMulti) {
        RW rows = value_->val.array.rows;
        COL columns = value_->val.array.columns;
        if (rows <= 0 || columns <= 0 || !value_->val.array.lparray) return CellMatrix(1, 1);
        // The argument's array lives for the whole call: read in place.
        return CellMatrix::FromExcelArray(value_->val.array.lparray, static_cast<std::size_t>(rows),
                                          static_cast<std::size_t>(columns));
    }
    if (type == xltypeRef || type == xltypeSRef) {
        // A reference: let Excel give its values, copied before they are freed.
        XLOPER12 target{};
        target.xltype = xltypeInt;
        target.val.w = xltypeMulti;
        XLOPER12 values{};
        LPXLOPER12 args[] = {value_, &target};
        ThrowOnError(XlfExcel::Instance().Call(xlCoerce, &values, 2, args), name, "Conversion to CellMatrix");
        const CellMatrix view = XlfOper(&values).AsCellMatrix(nullptr);
        CellMatrix table(view);  // a copy owns its cells
        free_excel_value(values);
        return table;
    }
    return CellMatrix::FromExcelArray(value_, 1, 1);
}

namespace {
// The value a text argument stands for: a range gives its top-left element; an empty range or a
// left-out argument gives none.
const XLOPER12* single_value(const XLOPER12* value) {
    if (!value || base_type(*value) != xltypeMulti) return value;
    if (value->val.array.rows <= 0 || value->val.array.columns <= 0 || !value->val.array.lparray) return nullptr;
    return value->val.array.lparray;
}
}  // namespace

std::string XlfOper::AsString(const char* name) const {
    // Read here, without asking Excel: its documentation does not say that coercing an array,
    // or a missing or blank value, to a text succeeds.
    const XLOPER12* value = single_value(value_);
    if (!value) return std::string();
    const DWORD type = base_type(*value);
    if (type == xltypeStr) return text_from_excel(value->val.str);
    if (type == xltypeMissing || type == xltypeNil) return std::string();
    // A number, boolean or error: Excel's text of that one value.
    XLOPER12 target{};
    target.xltype = xltypeInt;
    target.val.w = xltypeStr;
    XLOPER12 text{};
    LPXLOPER12 args[] = {const_cast<LPXLOPER12>(value), &target};
    ThrowOnError(XlfExcel::Instance().Call(xlCoerce, &text, 2, args), name, "Conversion to String");
    std::string result = base_type(text) == xltypeStr ? text_from_excel(text.val.str) : std::string();
    free_excel_value(text);
    return result;
}

LPXLOPER12 XlfOper::FromCellMatrix(const CellMatrix& table) {
    std::size_t rows = table.RowsInStructure(), columns = table.ColumnsInStructure();
    if (table.widening()) {
        std::size_t caller_rows, caller_columns;
        caller_size(caller_rows, caller_columns);
        if (caller_rows > rows) rows = caller_rows;
        if (caller_columns > columns) columns = caller_columns;
    }
    if (rows == 0 || columns == 0) return FromError(xlerrNA);
    // Excel cannot hold an array larger than its sheet: say so in the cell instead.
    if (rows > static_cast<std::size_t>(xlMaxRows) || columns > static_cast<std::size_t>(xlMaxColumns))
        throw XlfGeneralException(velquor::result_too_large_message(rows, columns));
    if (rows > static_cast<std::size_t>(INT32_MAX) || columns > static_cast<std::size_t>(INT32_MAX) ||
        rows > SIZE_MAX / sizeof(XLOPER12) / columns)
        throw XlfGeneralException("CellMatrix too large");

    // All texts go into one block, written in place: the cut lengths are found first. Only the
    // cells that are not numbers are looked at as cells; a block of numbers has none.
    const std::size_t table_rows = table.RowsInStructure(), table_columns = table.ColumnsInStructure();
    const double* numbers = table.NumbersIfBlock();
    const CellValue* cells = table.CellsIfMade();
    CellValue scratch;
    auto other_cell = [&](std::size_t i, std::size_t j) -> const CellValue& {
        if (cells) return cells[i * table_columns + j];
        scratch = table.CellAt(i, j);
        return scratch;
    };
    std::size_t text_units = 1;  // the shared empty text
    double x;
    if (!numbers)
        for (std::size_t i = 0; i < table_rows; ++i)
            for (std::size_t j = 0; j < table_columns; ++j)
                if (!table.NumberAt(i, j, x)) {
                    const CellValue& cell = other_cell(i, j);
                    if (cell.IsText()) text_units += excel_text_length(cell_text_size(cell)) + 1;
                }

    auto* result = TempMemory::GetMemory<XLOPER12>(1);
    auto* elements = TempMemory::GetMemory<XLOPER12>(rows * columns);
    auto* text_block = TempMemory::GetMemory<XCHAR>(text_units);
    XCHAR* empty_text = text_block;
    empty_text[0] = 0;
    XCHAR* next_text = text_block + 1;

    auto write_empty = [&](XLOPER12& e) {
        e = XLOPER12{};
        e.xltype = xltypeStr;
        e.val.str = empty_text;
    };
    for (std::size_t i = 0; i < rows; ++i) {
        XLOPER12* row = elements + i * columns;
        if (i >= table_rows) {
            for (std::size_t j = 0; j < columns; ++j) write_empty(row[j]);
            continue;
        }
        if (numbers) {
            const double* from = numbers + i * table_columns;
            for (std::size_t j = 0; j < table_columns; ++j) {
                row[j] = XLOPER12{};
                row[j].xltype = xltypeNum;
                row[j].val.num = from[j];
            }
        } else {
            for (std::size_t j = 0; j < table_columns; ++j) {
                XLOPER12& e = row[j];
                e = XLOPER12{};
                if (table.NumberAt(i, j, e.val.num)) {
                    e.xltype = xltypeNum;
                    continue;
                }
                const CellValue& cell = other_cell(i, j);
                if (cell.IsText()) {
                    const std::size_t length =
                        std::min(cell_text_size(cell), static_cast<std::size_t>(xlMaxStringLength));
                    write_cell_text(cell, length, next_text);
                    e.xltype = xltypeStr;
                    e.val.str = next_text;
                    next_text += length + 1;
                } else if (cell.IsBoolean()) {
                    e.xltype = xltypeBool;
                    e.val.xbool = cell.BooleanValue() ? 1 : 0;
                } else if (cell.IsError()) {
                    e.xltype = xltypeErr;
                    e.val.err = cell.ErrorValue();
                } else {
                    write_empty(e);
                }
            }
        }
        for (std::size_t j = table_columns; j < columns; ++j) write_empty(row[j]);
    }
    result->xltype = xltypeMulti;
    result->val.array.lparray = elements;
    result->val.array.rows = static_cast<RW>(rows);
    result->val.array.columns = static_cast<COL>(columns);
    return result;
}

LPXLOPER12 XlfOper::FromBool(bool value) {
    auto* result = TempMemory::GetMemory<XLOPER12>(1);
    *result = XLOPER12{};
    result->xltype = xltypeBool;
    result->val.xbool = value ? 1 : 0;
    return result;
}

LPXLOPER12 XlfOper::FromString(const std::string& text) {
    const std::size_t length = excel_text_length(velquor::text_codec::widened_size(text.data(), text.size()));
    auto* result = TempMemory::GetMemory<XLOPER12>(1);
    auto* buffer = TempMemory::GetMemory<XCHAR>(length + 1);
    write_excel_text(text, length, buffer);
    *result = XLOPER12{};
    result->xltype = xltypeStr;
    result->val.str = buffer;
    return result;
}

LPXLOPER12 XlfOper::FromError(int code) {
    auto* result = TempMemory::GetMemory<XLOPER12>(1);
    *result = XLOPER12{};
    result->xltype = xltypeErr;
    result->val.err = code;
    return result;
}

void ThrowOnError(int xlret, const char* argument_name, const char* conversion) {
    if (xlret == xlretSuccess) return;
    if (xlret & xlretUncalced) throw XlfExceptionUncalculated();
    if (xlret & xlretAbort) throw XlfExceptionAbort();
    if (xlret & xlretStackOvfl) throw XlfExceptionStackOverflow();
    const char* reason = "unknown error";
    if (xlret & xlretInvXloper) reason = "invalid OPER structure (memory could be exhausted)";
    else if (xlret & xlretFailed) reason = "command failed";
    else if (xlret & xlretInvCount) reason = "invalid number of arguments";
    else if (xlret & xlretInvXlfn) reason = "invalid function number";
    else if (xlret & xlretInvAsynchronousContext) reason = "invalid asynch conext";
    else if (xlret & xlretNotClusterSafe) reason = "function not cluster safe";
    std::string text(reason);
    if (argument_name && *argument_name) text += std::string(", ") + argument_name;
    text += std::string(" ") + conversion;
    std::cerr << text << std::endl;
    throw XlfGeneralException(text);
}

}  // namespace xlw
