/*
 * Converts host cells to the XLOPER12 values an add-in call takes, and Excel values back to cells
 * and tables. OperArguments builds one top-level value per argument and puts arrays in large
 * blocks that it frees itself. Every text goes into one shared buffer as a length-prefixed string.
 * That buffer can reallocate as it grows, so each text keeps only its offset until the constructor
 * fixes up all pointers at the end.
 */
#include "opers.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <new>

#include "arguments.h"
#include "messages.h"
#include "core/text_codec.h"
#include "system.h"

namespace velquor::host {

void OperArguments::FreeLargeBlock::operator()(XLOPER12* block) const { system::free_large_block(block); }

OperArguments::OperArguments(const std::vector<const Argument*>& arguments) : tops_(arguments.size()) {
    arrays_.reserve(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const Argument& a = *arguments[i];
        XLOPER12& top = tops_[i];
        top = XLOPER12{};
        if (a.kind == Argument::Kind::Missing) {
            top.xltype = xltypeMissing;
        } else if (a.kind == Argument::Kind::Value) {
            set(top, a.table.cells.at(0), false);
        } else {
            // A file argument takes its shape from the file; a table argument counts blank_rows
            // extra rows beyond its filled cells.
            const std::size_t rows = a.file ? a.file->rows() : a.table.rows + a.blank_rows;
            const std::size_t columns = a.file ? a.file->columns() : a.table.columns;
            // Left uninitialised: each element is written whole below.
            if (columns && rows > SIZE_MAX / sizeof(XLOPER12) / columns) throw std::bad_alloc();
            arrays_.emplace_back(static_cast<XLOPER12*>(system::allocate_large_block(rows * columns * sizeof(XLOPER12))));
            XLOPER12* const elements = arrays_.back().get();
            if (a.file) {
                // Typed straight into the array: the range is never a table of cells.
                XLOPER12* next = elements;
                a.file->each_cell([&](Cell&& cell) { set(*next++, cell, true); });
            } else {
                // Cells past the filled ones become nil: a 2x2 table with 3 blank rows gives 5x2 =
                // 10 elements, 4 filled and 6 nil.
                const std::size_t filled = a.table.cells.size();
                for (std::size_t k = 0; k < filled; ++k) set(elements[k], a.table.cells[k], true);
                for (std::size_t k = filled; k < rows * columns; ++k) {
                    elements[k] = XLOPER12{};
                    elements[k].xltype = xltypeNil;
                }
            }
            top.xltype = xltypeMulti;
            top.val.array.lparray = elements;
            top.val.array.rows = static_cast<RW>(rows);
            top.val.array.columns = static_cast<COL>(columns);
        }
    }
    // This runs only after every argument is set, once texts_ no longer grows. The oper addresses
    // hold, because tops_ was sized up front and each array is its own block.
    for (auto& [oper, offset] : text_slots_) oper->val.str = texts_.data() + offset;
}

// The value is reset first so unused fields are zero. A blank cell becomes nil inside an array but
// missing as a lone argument.
void OperArguments::set(XLOPER12& oper, const Cell& cell, bool in_array) {
    oper = XLOPER12{};
    if (auto* x = std::get_if<double>(&cell)) {
        oper.xltype = xltypeNum;
        oper.val.num = *x;
    } else if (auto* s = std::get_if<std::string>(&cell)) {
        std::u16string wide = text_codec::utf8_to_utf16(*s);
        if (wide.size() > static_cast<std::size_t>(xlMaxStringLength)) {
            messages() << "velquor: a text of " << wide.size() << " characters cut to " << xlMaxStringLength
                      << std::endl;
            wide.resize(xlMaxStringLength);
        }
        oper.xltype = xltypeStr;
        // The slot records where the count goes. The text is one XCHAR holding the length, then
        // the code units with no terminator: "ab" takes 2, 'a', 'b'.
        text_slots_.emplace_back(&oper, texts_.size());
        texts_.push_back(static_cast<XCHAR>(wide.size()));
        texts_.insert(texts_.end(), wide.begin(), wide.end());
    } else if (auto* b = std::get_if<bool>(&cell)) {
        oper.xltype = xltypeBool;
        oper.val.xbool = *b ? 1 : 0;
    } else if (auto* e = std::get_if<ErrorCode>(&cell)) {
        oper.xltype = xltypeErr;
        oper.val.err = e->code;
    } else {
        oper.xltype = in_array ? xltypeNil : xltypeMissing;
    }
}

Cell stored_number(double x) {
    if (!std::isfinite(x)) return ErrorCode{xlerrNum};
    if (std::fpclassify(x) == FP_SUBNORMAL) return 0.0;
    return x;
}

Cell cell_from_oper(const XLOPER12& oper) {
    switch (base_type(oper)) {
        case xltypeNum: return stored_number(oper.val.num);
        case xltypeInt: return static_cast<double>(oper.val.w);
        case xltypeStr:
            // The first XCHAR is the length, so the code units run from str + 1 up to str + 1 +
            // length.
            if (!oper.val.str) return std::string();
            return text_codec::utf16_to_utf8(std::u16string(oper.val.str + 1, oper.val.str + 1 + oper.val.str[0]));
        case xltypeBool: return oper.val.xbool != 0;
        case xltypeErr: return ErrorCode{oper.val.err};
        case xltypeMissing:
        case xltypeNil: return std::monostate{};
        default: return ErrorCode{xlerrValue};
    }
}

Table table_from_oper(const XLOPER12& oper) {
    if (base_type(oper) != xltypeMulti) return Table(cell_from_oper(oper));
    // An array with no rows, no columns or no element pointer becomes a single #VALUE!.
    if (oper.val.array.rows <= 0 || oper.val.array.columns <= 0 || !oper.val.array.lparray)
        return Table(ErrorCode{xlerrValue});
    Table table(static_cast<std::size_t>(oper.val.array.rows), static_cast<std::size_t>(oper.val.array.columns));
    for (std::size_t k = 0; k < table.cells.size(); ++k) table.cells[k] = cell_from_oper(oper.val.array.lparray[k]);
    return table;
}

}  // namespace velquor::host
