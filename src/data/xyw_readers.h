// Readers of x, y and weight variables of a data file, by name. Names are compared with the
// trimmed header names (read_file_xcat_y: with the fields as split); data lines are numbered
// from 1 in messages.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// Every field as atof reads it; a weight of 1.0 on every line under no_weight.
void read_file_xyw(const std::string& path, char delimiter, const std::vector<std::string>& x_names,
                   const std::string& y_name, const std::string& w_name, bool no_weight, row_matrix& x,
                   std::vector<double>& y, std::vector<double>& w);
// The same with a flag per field that is a number; a field that is not keeps the value 0.
struct masked_xyw {
    row_matrix x;
    bool_matrix x_mask;
    std::vector<double> y;
    std::vector<bool> y_mask;
    std::vector<double> w;
    std::vector<bool> w_mask;
};
masked_xyw read_file_xyw_masked(const std::string& path, char delimiter, const std::vector<std::string>& x_names,
                                const std::string& y_name, const std::string& w_name, bool no_weight);
// Only the lines whose requested fields are all numbers.
void read_file_xyw_complete(const std::string& path, char delimiter, const std::vector<std::string>& x_names,
                            const std::string& y_name, const std::string& w_name, bool no_weight, row_matrix& x,
                            std::vector<double>& y, std::vector<double>& w);
// x and the weight, no y.
void read_file_xw(const std::string& path, char delimiter, const std::vector<std::string>& x_names,
                  const std::string& w_name, bool no_weight, row_matrix& x, std::vector<double>& w);
// x as the texts of their fields, as split; y as atof reads it. The header is not trimmed.
void read_file_xcat_y(const std::string& path, char delimiter, const std::vector<std::string>& x_names,
                      const std::string& y_name, string_matrix& x, std::vector<double>& y);

}  // namespace velquor
