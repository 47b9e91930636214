/*
 * Fits, for each x column on its own, two least-squares lines that meet at a knot. The pairs of a
 * column are sorted by x and swept once. Left-hand sums grow as whole groups of equal x move
 * across, and right-hand sums are the column totals less them, so each candidate split's lines and
 * error sum of squares come in closed form. The split with the least error is kept, and its
 * R-square is measured against the total sum of squares of y.
 */
#include "models/regression/piecewise_reg.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "core/error.h"
#include "models/regression/complete_records.h"

namespace velquor {

namespace {

using xy_pair = std::pair<double, double>;

// Ascending x, a not-a-number x last: a strict weak order whatever the data.
bool x_before(const xy_pair& a, const xy_pair& b) {
    if (std::isnan(a.first)) return false;
    if (std::isnan(b.first)) return true;
    return a.first < b.first;
}

// Sums over every record of one column: n, Sy and Syy serve all columns, while Sx, Sxx and Sxy are
// reset for each column.
struct totals {
    double n, Sx, Sy, Sxx, Syy, Sxy;
};

// The best split of the sorted pairs, or the not-a-number row when none is recorded.
std::vector<double> best_split(const std::vector<xy_pair>& pairs, const totals& T) {
    const std::size_t n = pairs.size();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<double> row(piecewise_columns, nan);
    // An error must fall below 1e30 to be recorded; a not-a-number error never compares below it.
    double best = 1e30;
    bool recorded = false;
    if (n == 0) return row;
    std::size_t n1 = 1;
    double Lx = pairs[0].first, Ly = pairs[0].second;
    double Lxx = Lx * Lx, Lxy = Lx * Ly;
    // A split needs two records on each side, so fewer than four records leave the not-a-number
    // row.
    if (n >= 4) {
        do {
            std::size_t end = n1 + 1;
            while (end < n && pairs[end].first == pairs[n1].first) ++end;
            if (end > n - 2) break;
            for (std::size_t i = n1; i < end; ++i) {
                const double x = pairs[i].first, y = pairs[i].second;
                Lx += x;
                Ly += y;
                Lxx += x * x;
                Lxy += x * y;
            }
            n1 = end;
            const double N1 = static_cast<double>(n1), N2 = static_cast<double>(n - n1);
            // u and v bound the gap between the last x on the left and the first x on the right.
            const double u = pairs[n1 - 1].first, v = pairs[n1].first;

            const double m1 = Lx / N1;
            const double v1 = Lxx / N1 - m1 * m1;
            const double S1 = v1 * N1;
            double b1 = (Lxy - m1 * N1 * (Ly / N1)) / S1;
            double a1 = Ly / N1 - b1 * m1;
            const double m2 = (T.Sx - Lx) / N2;
            const double y2 = (T.Sy - Ly) / N2;
            const double v2 = (T.Sxx - Lxx) / N2 - m2 * m2;
            const double S2 = v2 * N2;
            double b2 = ((T.Sxy - Lxy) - m2 * N2 * y2) / S2;
            double a2 = y2 - b2 * m2;

            // The knot is where a1 + b1 x equals a2 + b2 x.
            double knot = -(a1 - a2) / (b1 - b2);
            // Each side's least-squares fit has error Syy - a Sy - b Sxy over its own records;
            // this line adds the two.
            double sse = T.Syy - a1 * Ly - b1 * Lxy - (T.Sy - Ly) * a2 - (T.Sxy - Lxy) * b2;
            if (knot < u || knot > v) {
                // The lines meet outside the gap: refit both under the condition that they meet
                // at its nearer end c; d² / V is the increase of the error sum of squares.
                const double c = knot < u ? u : v;
                const double d = (b1 - b2) * c + (a1 - a2);
                const double V = ((m2 - c) * (m2 - c) + v2) / S2 + ((m1 - c) * (m1 - c) + v1) / S1;
                sse += d * d / V;
                // lambda shifts each side's intercept and slope so that both lines take the same
                // value at c.
                const double lambda = d / V;
                a1 -= ((m1 * m1 + v1) - c * m1) * lambda / S1;
                b1 -= (c - m1) * lambda / S1;
                a2 += ((m2 * m2 + v2) - c * m2) * lambda / S2;
                b2 += (c - m2) * lambda / S2;
                knot = c;
            }
            // The strict comparison keeps the leftmost split among equal errors.
            if (sse < best) {
                best = sse;
                recorded = true;
                // The last column holds 0.0 until R-square is filled in after the sweep.
                row = {N1, N2, knot, a1, b1, a2, b2, 0.0};
            }
        } while (n1 < n - 2);
    }
    if (!recorded) return row;
    const double sst = T.Syy - T.Sy * T.Sy / T.n;
    row[piecewise_r_square] = 1.0 - best / sst;
    return row;
}

}  // namespace

void fit_piecewise_linear_reg(const row_matrix& X, const std::vector<double>& y, row_matrix& segments) {
    segments.clear();
    const std::size_t n = X.size();
    if (y.size() != n) throw velquor::error("Data matrix is not conformable");
    // With no rows, p is 0 and no segment row is produced.
    const std::size_t p = n == 0 ? 0 : X[0].size();
    totals T{static_cast<double>(n), 0, 0, 0, 0, 0};
    for (double v : y) {
        T.Sy += v;
        T.Syy += v * v;
    }
    std::vector<xy_pair> pairs(n);  // one buffer for every variable
    segments.reserve(p);
    for (std::size_t j = 0; j < p; ++j) {
        T.Sx = T.Sxx = T.Sxy = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double x = X[i][j];
            pairs[i] = {x, y[i]};
            T.Sx += x;
            T.Sxx += x * x;
            T.Sxy += x * y[i];
        }
        // x_before puts not-a-number x values last.
        std::sort(pairs.begin(), pairs.end(), x_before);
        segments.push_back(best_split(pairs, T));
    }
}

bool piecewise_segment_defined(const std::vector<double>& segment) {
    if (segment.size() != piecewise_columns) return false;
    for (int c = piecewise_intersect; c <= piecewise_slope_2; ++c)
        if (!std::isfinite(segment[static_cast<std::size_t>(c)])) return false;
    return true;
}

double score_piecewise_segment(const std::vector<double>& segment, double x) {
    // Both kinds of recorded knot are points where the two lines meet in exact arithmetic, so
    // sending x equal to the knot to the first line changes nothing.
    if (x <= segment[piecewise_intersect]) return segment[piecewise_intercept_1] + segment[piecewise_slope_1] * x;
    return segment[piecewise_intercept_2] + segment[piecewise_slope_2] * x;
}

piecewiseLinearRegResult fit_piecewise_linear_reg_model(const std::vector<std::string>& x_names, const row_matrix& X,
                                                        const std::vector<double>& y) {
    require_complete_records(X);
    piecewiseLinearRegResult model;
    model.x_names = x_names;
    fit_piecewise_linear_reg(X, y, model.segments);
    const std::size_t p = x_names.size();
    // A segment count that differs from the number of names is refused rather than returned.
    if (model.segments.size() != p) throw velquor::error("Data matrix is not conformable");
    return model;
}

}  // namespace velquor
