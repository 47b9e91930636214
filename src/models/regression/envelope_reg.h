// Envelope regression: a trend fitted to the upper (or lower) edge of a series, the edge being a
// trailing window mean plus a multiple of the window's sample standard deviation.
#pragma once

#include <cstddef>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// Envelope of y with windows of q >= 1 values and multiplier s: one value per k = q - 1 .. m - 1,
// the mean of y[k - q + 1 .. k] plus s sample standard deviations (0 when q is 1). Fewer than q
// values give none. Each window is summed afresh (m * q work), so every value is independent of
// rounding in earlier windows.
void envelope_values(const std::vector<double>& y, int q, double s, std::vector<double>& envelope);

// Ordinary least-squares line through the points: intercept then slope. No point gives 0 and 0,
// one point its y and slope 0.
void fit_line(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& line);

// The envelope of y, with the rows of x and w it belongs to (value k to record q - 1 + k) moved
// up in place and the rest dropped.
std::vector<double> envelope_records(const std::vector<double>& y, int q, double s, row_matrix& x,
                                     std::vector<double>& w);

// Working storage of envelope_series_line, kept from one series to the next.
struct envelope_series_work {
    std::vector<double> xs, ys, envelope;
};

// One series of the file variant: of its first n values those other than zero, at the positions
// of the same index, their envelope and the line fitted to it (intercept then slope).
void envelope_series_line(const std::vector<double>& positions, const std::vector<double>& y, std::size_t n, int q,
                          double s, envelope_series_work& work, std::vector<double>& line);

}  // namespace velquor
