// The complete x, y and weight records of a builder, from worksheet ranges or from a delimited
// file, in one value so the builders' front ends read them alike.
#pragma once

#include <string>
#include <vector>

#include "addin/row_matrix.h"
#include "addin/xyw_readers.h"
#include "data/file_arguments.h"
#include "platform/xlw/CellMatrix.h"

struct xyw_inputs {
    std::vector<std::string> x_names;
    row_matrix x;
    std::string y_name, w_name;
    std::vector<double> y, w;
    bool weight_given = false;
};

inline xyw_inputs read_xyw_inputs(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight) {
    xyw_inputs d;
    read_xyw_complete_rows(x, y, weight, d.x_names, d.x, d.y_name, d.y, d.w_name, d.w, d.weight_given);
    return d;
}

inline xyw_inputs load_xyw_inputs(const std::string& filename, char delimiter, const CellMatrix& xNames,
                                  const CellMatrix& yName, const CellMatrix& weightName) {
    xyw_inputs d;
    load_xyw_complete_from_file(filename, delimiter, xNames, yName, weightName, d.x_names, d.x, d.y_name, d.y,
                                d.w_name, d.w, d.weight_given);
    return d;
}
