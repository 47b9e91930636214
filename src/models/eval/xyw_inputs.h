// The x, y and weight records of a builder, from worksheet ranges or from a delimited file, in
// one value so the builders' front ends read them alike.
#pragma once

#include <string>
#include <vector>

#include "addin/cell_values.h"
#include "core/row_matrix.h"
#include "core/xyw_table.h"
#include "addin/xyw_readers.h"
#include "data/file_arguments.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

using xyw_inputs = xyw_table;

// Which records a builder keeps: only those with every value present (read_xyw_complete_rows,
// load_xyw_complete_from_file), or every one as read (read_xyw, load_xyw_from_file).
enum class xyw_records { complete, all };

inline xyw_inputs read_xyw_inputs(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight,
                                  xyw_records records = xyw_records::complete) {
    if (records == xyw_records::complete) return read_xyw_complete_rows(x, y, weight);
    return read_xyw(x, y, weight);
}

inline xyw_inputs load_xyw_inputs(const std::string& filename, char delimiter, const CellMatrix& xNames,
                                  const CellMatrix& yName, const CellMatrix& weightName,
                                  xyw_records records = xyw_records::complete) {
    if (records == xyw_records::complete)
        return load_xyw_complete_from_file(filename, delimiter, xNames, yName, weightName);
    return load_xyw_from_file(filename, delimiter, xNames, yName, weightName);
}

// Leaves out the records whose y is zero within the zero tolerance, with their x and weight.
inline void drop_zero_y(xyw_inputs& d) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < d.y.size(); ++i) {
        if (is_zero(d.y[i])) continue;
        if (kept != i) {
            d.x[kept] = std::move(d.x[i]);
            d.y[kept] = d.y[i];
            d.w[kept] = d.w[i];
        }
        ++kept;
    }
    d.x.resize(kept);
    d.y.resize(kept);
    d.w.resize(kept);
}

}  // namespace velquor
