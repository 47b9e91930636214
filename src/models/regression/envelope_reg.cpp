/*
 * Builds the envelope of a series: for each trailing window, its mean plus s sample standard
 * deviations. It then fits a least-squares line to that envelope. envelope_records lines the x
 * rows and weights up with the envelope values for the regression core. envelope_series_line drops
 * a file series' zero values, takes the envelope of the rest and fits the line against their
 * positions, reusing the caller's work buffers.
 */
#include "models/regression/envelope_reg.h"

#include <cmath>
#include <utility>

#include "core/text_numbers.h"

namespace velquor {

void envelope_values(const std::vector<double>& y, int q, double s, std::vector<double>& envelope) {
    envelope.clear();
    const std::size_t m = y.size(), Q = static_cast<std::size_t>(q);
    // If q is below 1, or there are fewer values than q, the envelope stays empty.
    if (q < 1 || m < Q) return;
    envelope.reserve(m - Q + 1);
    // Turns the population spread sqrt(squares / q) into the sample one. Window {1, 3} has mean 2
    // and squares 2, so sqrt(2 / 2) = 1, and times sqrt(2) this gives 1.414.
    const double correction = q > 1 ? std::sqrt(static_cast<double>(q) / (q - 1)) : 0.0;
    for (std::size_t k = Q - 1; k < m; ++k) {
        const double* window = y.data() + (k + 1 - Q);
        double sum = 0.0;
        for (std::size_t i = 0; i < Q; ++i) sum += window[i];
        const double mean = sum / q;
        double squares = 0.0;
        for (std::size_t i = 0; i < Q; ++i) squares += (window[i] - mean) * (window[i] - mean);
        const double sd = q > 1 ? std::sqrt(squares / q) * correction : 0.0;
        envelope.push_back(mean + s * sd);
    }
}

void fit_line(const std::vector<double>& x, const std::vector<double>& y, std::vector<double>& line) {
    const std::size_t N = x.size() < y.size() ? x.size() : y.size();
    line.assign(2, 0.0);
    if (N == 0) return;
    if (N == 1) {
        line[0] = y[0];
        return;
    }
    double Sx = 0, Sy = 0, Sxx = 0, Sxy = 0;
    for (std::size_t i = 0; i < N; ++i) {
        Sx += x[i];
        Sy += y[i];
        Sxx += x[i] * x[i];
        Sxy += x[i] * y[i];
    }
    const double n = static_cast<double>(N);
    line[1] = (Sxy - Sx * Sy / n) / (Sxx - Sx * Sx / n);
    line[0] = Sy / n - line[1] * Sx / n;
}

std::vector<double> envelope_records(const std::vector<double>& y, int q, double s, row_matrix& x,
                                     std::vector<double>& w) {
    std::vector<double> envelope;
    envelope_values(y, q, s, envelope);
    // x and w are read up to index envelope.size() + q - 2, so they need at least y.size() rows.
    // Moving forward is sound because each source index is at or above its target.
    const std::size_t offset = static_cast<std::size_t>(q) - 1;
    for (std::size_t k = 0; k < envelope.size(); ++k) {
        if (offset > 0) {
            x[k] = std::move(x[k + offset]);
            w[k] = w[k + offset];
        }
    }
    x.resize(envelope.size());
    w.resize(envelope.size());
    return envelope;
}

void envelope_series_line(const std::vector<double>& positions, const std::vector<double>& y, std::size_t n, int q,
                          double s, envelope_series_work& work, std::vector<double>& line) {
    std::vector<double>& xs = work.xs;
    std::vector<double>& ys = work.ys;
    std::vector<double>& envelope = work.envelope;
    xs.clear();
    ys.clear();
    for (std::size_t i = 0; i < n; ++i) {
        if (is_zero(y[i])) continue;
        xs.push_back(positions[i]);
        ys.push_back(y[i]);
    }
    envelope_values(ys, q, s, envelope);
    // Envelope value k sits at kept position q - 1 + k.
    xs.erase(xs.begin(), xs.begin() + static_cast<std::ptrdiff_t>(envelope.empty() ? xs.size() : q - 1));
    // With no envelope every position has been erased, so the line comes out as 0 and 0.
    fit_line(xs, envelope, line);
}

}  // namespace velquor
