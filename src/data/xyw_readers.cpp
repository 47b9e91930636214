/*
 * Reads delimited tables by column name into an x matrix, y values and weights. read_xyw_counted
 * counts the rows, rewinds, sizes the outputs and fills them row by row, either taking every field
 * as a number or, for the masked reader, also recording which fields were numbers.
 * read_file_xyw_complete reads once and keeps only rows whose requested fields are all numbers,
 * and read_file_xcat_y keeps the x fields as strings.
 */
#include "data/xyw_readers.h"

#include "core/matrix_utils.h"
#include "data/table_reader.h"

namespace velquor {

namespace {

enum class field_rule { atof_only, masked };

// x names, then y when there is one, then the weight unless none is named.
column_map map_xyw(const table_reader& t, const std::vector<std::string>& x_names, const std::string* y_name,
                   const std::string& w_name, bool no_weight) {
    // The order here fixes the reads below: index[0..k-1] are the x columns, index[k] is y when
    // mapped, and index.back() is the weight when one is named.
    column_map map = map_columns(t.header(), x_names);
    if (y_name) map_column(t.header(), *y_name, map);
    if (!no_weight) map_column(t.header(), w_name, map);
    return map;
}

// The two-pass read of read_file_xyw, read_file_xw and read_file_xyw_masked.
void read_xyw_counted(const std::string& path, char delimiter, const std::vector<std::string>& x_names,
                      const std::string* y_name, const std::string& w_name, bool no_weight, field_rule rule,
                      row_matrix& x, bool_matrix* x_mask, std::vector<double>* y, std::vector<bool>* y_mask,
                      std::vector<double>& w, std::vector<bool>* w_mask) {
    table_reader t(path, delimiter);
    const column_map map = map_xyw(t, x_names, y_name, w_name, no_weight);
    // The first pass gives the row count that sizes every output before any value is read.
    const std::int64_t counted = t.count_and_rewind();
    const std::size_t n = checked_size(counted), k = x_names.size();
    // Rows built from one scratch row, as read_file_x builds them: never zeroed and written again.
    x.clear();
    x.reserve(n);
    std::vector<double> row(k);
    // y and w start at 0 and each mask entry at false until its row is read.
    if (y) y->assign(n, 0.0);
    w.assign(n, 0.0);
    if (rule == field_rule::masked) {
        *x_mask = new_bool_matrix(n, k);
        y_mask->assign(n, false);
        w_mask->assign(n, false);
    }
    // Reads one field by the rule; true when it is a number (always under atof_only). A masked
    // field that is no number reads as 0.
    auto value = [&](std::size_t column, double& out) {
        double number;
        const bool ok = t.number(column, number);
        // Under atof_only the number is kept even when the field is not one.
        if (rule == field_rule::masked && !ok) {
            out = 0.0;
            return false;
        }
        out = number;
        return true;
    };
    while (t.next()) {
        t.expect_within(counted);
        t.require_width(map.width);
        // r indexes y, w and the masks, while x rows are appended in read order.
        const std::size_t r = static_cast<std::size_t>(t.line_number() - 1);
        for (std::size_t j = 0; j < k; ++j) {
            bool ok = value(map.index[j], row[j]);
            if (x_mask) (*x_mask)[r][j] = ok;
        }
        x.push_back(row);
        if (y) {
            bool ok = value(map.index[k], (*y)[r]);
            if (y_mask) (*y_mask)[r] = ok;
        }
        bool ok = true;
        // Without a weight column every weight is 1 and its mask entry true.
        if (no_weight) w[r] = 1.0;
        else ok = value(map.index.back(), w[r]);
        if (w_mask) (*w_mask)[r] = ok;
    }
    // Checks the second pass against the count from the first.
    t.expect_end(counted);
}

}  // namespace

void read_file_xyw(const std::string& path, char delimiter, const std::vector<std::string>& x_names,
                   const std::string& y_name, const std::string& w_name, bool no_weight, row_matrix& x,
                   std::vector<double>& y, std::vector<double>& w) {
    read_xyw_counted(path, delimiter, x_names, &y_name, w_name, no_weight, field_rule::atof_only, x, nullptr, &y,
                     nullptr, w, nullptr);
}

masked_xyw read_file_xyw_masked(const std::string& path, char delimiter, const std::vector<std::string>& x_names,
                                const std::string& y_name, const std::string& w_name, bool no_weight) {
    masked_xyw d;
    read_xyw_counted(path, delimiter, x_names, &y_name, w_name, no_weight, field_rule::masked, d.x, &d.x_mask, &d.y,
                     &d.y_mask, d.w, &d.w_mask);
    return d;
}

void read_file_xw(const std::string& path, char delimiter, const std::vector<std::string>& x_names,
                  const std::string& w_name, bool no_weight, row_matrix& x, std::vector<double>& w) {
    read_xyw_counted(path, delimiter, x_names, nullptr, w_name, no_weight, field_rule::atof_only, x, nullptr,
                     nullptr, nullptr, w, nullptr);
}

void read_file_xyw_complete(const std::string& path, char delimiter, const std::vector<std::string>& x_names,
                            const std::string& y_name, const std::string& w_name, bool no_weight, row_matrix& x,
                            std::vector<double>& y, std::vector<double>& w) {
    table_reader t(path, delimiter);
    const column_map map = map_xyw(t, x_names, &y_name, w_name, no_weight);
    x.clear();
    y.clear();
    w.clear();
    const std::size_t k = x_names.size();
    // Every requested field, x first, then y, then the weight when one is named.
    const std::size_t tested = map.index.size();
    std::vector<double> values(tested);
    while (t.next()) {
        t.require_width(map.width);
        bool complete = true;
        // Stops at the first field that is not a number.
        for (std::size_t j = 0; j < tested && complete; ++j) {
            complete = t.number(map.index[j], values[j]);
        }
        // Such a row is dropped whole, so x, y and w always grow together.
        if (!complete) continue;
        x.emplace_back(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k));
        y.push_back(values[k]);
        // values[k + 1] exists only when a weight column was mapped, which is when no_weight is
        // false.
        w.push_back(no_weight ? 1.0 : values[k + 1]);
    }
}

void read_file_xcat_y(const std::string& path, char delimiter, const std::vector<std::string>& x_names,
                      const std::string& y_name, string_matrix& x, std::vector<double>& y) {
    table_reader t(path, delimiter, false);
    column_map map = map_columns(t.header(), x_names);
    map_column(t.header(), y_name, map);
    const std::int64_t counted = t.count_and_rewind();
    const std::size_t n = checked_size(counted), k = x_names.size();
    // One row of k strings for each counted row, filled by row index from line_number() - 1.
    x = new_string_matrix(n, k);
    y.assign(n, 0.0);
    while (t.next()) {
        t.expect_within(counted);
        t.require_width(map.width);
        const std::size_t r = static_cast<std::size_t>(t.line_number() - 1);
        for (std::size_t j = 0; j < k; ++j) x[r][j].assign(t.fields()[map.index[j]]);
        // y takes field_atof's result with no check or mask.
        y[r] = field_atof(t.fields()[map.index[k]]);
    }
    t.expect_end(counted);
}

}  // namespace velquor
