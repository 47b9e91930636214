#include "XlfOper.h"

#include <cstring>
#include <iostream>

#include "../text_codec.h"
#include "TempMemory.h"
#include "XlfException.h"
#include "XlfExcel.h"

namespace xlw {

std::string text_from_excel(const XCHAR* str) {
    if (!str) return std::string();
    return text_codec::utf16_to_cp1252(std::u16string(str + 1, str + 1 + str[0]));
}

namespace {

CellValue cell_from_element(const XLOPER12& element) {
    switch (element.xltype & ~(xlbitXLFree | xlbitDLLFree)) {
        case xltypeNum: return CellValue(element.val.num);
        case xltypeInt: return CellValue(static_cast<double>(element.val.w));
        case xltypeStr:
            return element.val.str ? CellValue(std::u16string(element.val.str + 1, element.val.str + 1 + element.val.str[0]))
                                   : CellValue(std::u16string());
        case xltypeBool: return CellValue(element.val.xbool != 0);
        case xltypeErr: return CellValue(CellError{element.val.err});
        case xltypeNil:
        case xltypeMissing: return CellValue();
        default: throw XlfGeneralException("Unsupported type in CellMatrix conversion");
    }
}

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
    DWORD type = caller.xltype & ~(xlbitXLFree | xlbitDLLFree);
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

std::u16string truncated_excel_text(std::u16string text) {
    if (text.size() > static_cast<std::size_t>(xlMaxStringLength)) {
        std::cerr << "String truncated to 32767 bytes" << std::endl;
        text.resize(xlMaxStringLength);
    }
    return text;
}

std::u16string cell_text(const CellValue& cell) {
    return cell.IsAWstring() ? cell.WstringValue() : text_codec::cp1252_to_utf16(cell.StringValue());
}

}  // namespace

CellMatrix XlfOper::AsCellMatrix(const char*) const {
    if (!value_) return CellMatrix(1, 1);
    DWORD type = value_->xltype & ~(xlbitXLFree | xlbitDLLFree);
    if (type == xltypeMissing || type == xltypeNil) return CellMatrix(1, 1);
    if (type == xltypeMulti) {
        RW rows = value_->val.array.rows;
        COL columns = value_->val.array.columns;
        if (rows <= 0 || columns <= 0) return CellMatrix(1, 1);
        CellMatrix table(static_cast<std::size_t>(rows), static_cast<std::size_t>(columns));
        const XLOPER12* elements = value_->val.array.lparray;
        for (RW i = 0; i < rows; ++i)
            for (COL j = 0; j < columns; ++j)
                table(i, j) = cell_from_element(elements[static_cast<std::size_t>(i) * columns + j]);
        return table;
    }
    if (type == xltypeRef || type == xltypeSRef) {
        // A reference: let Excel give its values.
        XLOPER12 target{};
        target.xltype = xltypeInt;
        target.val.w = xltypeMulti;
        XLOPER12 values{};
        LPXLOPER12 args[] = {value_, &target};
        ThrowOnError(XlfExcel::Instance().Call(xlCoerce, &values, 2, args), nullptr, "Conversion to CellMatrix");
        CellMatrix table = XlfOper(&values).AsCellMatrix(nullptr);
        free_excel_value(values);
        return table;
    }
    CellMatrix table(1, 1);
    table(0, 0) = cell_from_element(*value_);
    return table;
}

std::string XlfOper::AsString(const char* name) const {
    if (value_ && (value_->xltype & ~(xlbitXLFree | xlbitDLLFree)) == xltypeStr) return text_from_excel(value_->val.str);
    XLOPER12 target{};
    target.xltype = xltypeInt;
    target.val.w = xltypeStr;
    XLOPER12 missing{};
    missing.xltype = xltypeMissing;
    XLOPER12 text{};
    LPXLOPER12 args[] = {value_ ? value_ : &missing, &target};
    ThrowOnError(XlfExcel::Instance().Call(xlCoerce, &text, 2, args), name, "Conversion to String");
    std::string result = (text.xltype & xltypeStr) ? text_from_excel(text.val.str) : std::string();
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
    if (rows > static_cast<std::size_t>(INT32_MAX) || columns > static_cast<std::size_t>(INT32_MAX) ||
        rows > SIZE_MAX / sizeof(XLOPER12) / columns)
        throw XlfGeneralException("CellMatrix too large");

    // Texts first, so that all of them go into one block.
    std::vector<std::u16string> texts;
    std::size_t text_units = 1;  // the shared empty text
    for (std::size_t i = 0; i < table.RowsInStructure(); ++i)
        for (std::size_t j = 0; j < table.ColumnsInStructure(); ++j) {
            const CellValue& cell = table(i, j);
            if (cell.IsText()) {
                texts.push_back(truncated_excel_text(cell_text(cell)));
                text_units += texts.back().size() + 1;
            }
        }

    auto* result = TempMemory::GetMemory<XLOPER12>(1);
    auto* elements = TempMemory::GetMemory<XLOPER12>(rows * columns);
    auto* text_block = TempMemory::GetMemory<XCHAR>(text_units);
    XCHAR* empty_text = text_block;
    empty_text[0] = 0;
    XCHAR* next_text = text_block + 1;
    std::size_t text_index = 0;

    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < columns; ++j) {
            XLOPER12& e = elements[i * columns + j];
            e = XLOPER12{};
            const CellValue* cell =
                (i < table.RowsInStructure() && j < table.ColumnsInStructure()) ? &table(i, j) : nullptr;
            if (cell && cell->IsANumber()) {
                e.xltype = xltypeNum;
                e.val.num = cell->NumericValue();
            } else if (cell && cell->IsText()) {
                const std::u16string& t = texts[text_index++];
                next_text[0] = static_cast<XCHAR>(t.size());
                std::memcpy(next_text + 1, t.data(), t.size() * sizeof(XCHAR));
                e.xltype = xltypeStr;
                e.val.str = next_text;
                next_text += t.size() + 1;
            } else if (cell && cell->IsBoolean()) {
                e.xltype = xltypeBool;
                e.val.xbool = cell->BooleanValue() ? 1 : 0;
            } else if (cell && cell->IsError()) {
                e.xltype = xltypeErr;
                e.val.err = cell->ErrorValue();
            } else {
                e.xltype = xltypeStr;
                e.val.str = empty_text;
            }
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
    std::u16string wide = truncated_excel_text(text_codec::cp1252_to_utf16(text));
    auto* result = TempMemory::GetMemory<XLOPER12>(1);
    auto* buffer = TempMemory::GetMemory<XCHAR>(wide.size() + 1);
    buffer[0] = static_cast<XCHAR>(wide.size());
    std::memcpy(buffer + 1, wide.data(), wide.size() * sizeof(XCHAR));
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
