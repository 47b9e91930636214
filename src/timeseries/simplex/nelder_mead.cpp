#include "timeseries/simplex/nelder_mead.h"

#include <cmath>
#include <cstddef>
#include <limits>
#include <utility>

#include "core/matrix_utils.h"

namespace velquor {

namespace {

constexpr int max_steps = 10000;

// The sort order of objective values: ascending, NaN behind everything (+infinity included),
// so the order is strict weak and a NaN vertex is the first one replaced.
bool ranks_before(double a, double b) {
    if (std::isnan(a)) return false;
    if (std::isnan(b)) return true;
    return a < b;
}

// A value as the step's comparisons see it: NaN counts as +infinity.
double compared(double f) { return std::isnan(f) ? std::numeric_limits<double>::infinity() : f; }

bool simplex_converged(double best, double worst) {
    if (std::isnan(best) || std::isnan(worst)) return false;
    return std::fabs(best - worst) <= 1e-8 * (std::fabs(best) + std::fabs(worst));
}

// The simplex: row 0 is the guard row (column 1 the lowest double), rows 1..n+1 the vertices
// with the value in column 1 and coordinates in columns 2..n+1.
class simplex_table {
public:
    simplex_table(std::size_t n, nelder_mead_objective objective, const std::vector<double>& data,
                  const std::vector<double>& aux)
        : n_(n), rows_(new_matrix(n + 2, n + 2)), scratch_(n + 1, 0.0), objective_(objective), data_(data), aux_(aux) {
        rows_[0][1] = std::numeric_limits<double>::lowest();
    }

    std::vector<double>& vertex(std::size_t v) { return rows_[v]; }

    double value_at(const std::vector<double>& point) const { return objective_(data_, point, aux_); }

    // Recomputes the value of vertex v from its coordinates.
    void evaluate(std::size_t v) {
        for (std::size_t j = 1; j <= n_; ++j) scratch_[j] = rows_[v][j + 1];
        rows_[v][1] = value_at(scratch_);
    }

    // Stable insertion sort of the vertices by value; the guard row never moves, so it stays in
    // row 0 whatever the values (minus infinity included).
    void sort() {
        for (std::size_t k = 2; k <= n_ + 1; ++k)
            for (std::size_t m = k; m > 1 && ranks_before(rows_[m][1], rows_[m - 1][1]); --m)
                std::swap(rows_[m], rows_[m - 1]);
    }

    // Writes a 1-based point and its value over the worst vertex.
    void replace_worst(const std::vector<double>& point, double value) {
        std::vector<double>& worst = rows_[n_ + 1];
        worst[1] = value;
        for (std::size_t j = 1; j <= n_; ++j) worst[j + 1] = point[j];
    }

    // Every vertex but the best moves halfway towards the best (b, 1-based) and is re-evaluated.
    void shrink(const std::vector<double>& b) {
        for (std::size_t v = 2; v <= n_ + 1; ++v) {
            for (std::size_t j = 1; j <= n_; ++j) rows_[v][j + 1] = b[j] + 0.5 * (rows_[v][j + 1] - b[j]);
            evaluate(v);
        }
    }

    // [0, value of vertex 1, its coordinates].
    std::vector<double> best_result() const {
        std::vector<double> result(n_ + 2, 0.0);
        for (std::size_t j = 1; j <= n_ + 1; ++j) result[j] = rows_[1][j];
        return result;
    }

private:
    std::size_t n_;
    row_matrix rows_;
    std::vector<double> scratch_;
    nelder_mead_objective objective_;
    const std::vector<double>& data_;
    const std::vector<double>& aux_;
};

}  // namespace

std::vector<double> nelder_mead_minimize(nelder_mead_objective objective, const std::vector<double>& data,
                                         const std::vector<double>& start, const std::vector<double>& aux,
                                         bool& converged) {
    const std::size_t n = start.empty() ? 0 : start.size() - 1;
    simplex_table table(n, objective, data, aux);

    // Vertex 1 is the start; vertex k + 1 changes coordinate k (x 1.05, or 0.05 for an exact 0).
    table.vertex(1)[1] = table.value_at(start);
    for (std::size_t j = 1; j <= n; ++j) table.vertex(1)[j + 1] = start[j];
    for (std::size_t k = 1; k <= n; ++k) {
        std::vector<double>& v = table.vertex(k + 1);
        for (std::size_t j = 1; j <= n; ++j) v[j + 1] = start[j];
        v[k + 1] = start[k] == 0.0 ? 0.05 : start[k] * 1.05;
        table.evaluate(k + 1);
    }

    std::vector<double> b(n + 1, 0.0), w(n + 1, 0.0), c(n + 1, 0.0), r(n + 1, 0.0), trial(n + 1, 0.0);
    for (int step = 1; step <= max_steps; ++step) {
        table.sort();
        const double fb = table.vertex(1)[1], fs = table.vertex(n)[1], fw = table.vertex(n + 1)[1];
        if (simplex_converged(fb, fw)) {
            converged = true;
            return table.best_result();
        }
        for (std::size_t j = 1; j <= n; ++j) {
            b[j] = table.vertex(1)[j + 1];
            w[j] = table.vertex(n + 1)[j + 1];
            double sum = 0.0;
            for (std::size_t v = 1; v <= n; ++v) sum += table.vertex(v)[j + 1];
            c[j] = sum / static_cast<double>(n);
        }
        for (std::size_t j = 1; j <= n; ++j) r[j] = c[j] + (c[j] - w[j]);
        const double fr = table.value_at(r);

        const double kb = compared(fb), ks = compared(fs), kw = compared(fw), kr = compared(fr);
        if (kb <= kr && kr < ks) {
            table.replace_worst(r, fr);
        } else if (kr < kb) {
            for (std::size_t j = 1; j <= n; ++j) trial[j] = c[j] + 2.0 * (r[j] - c[j]);
            const double fe = table.value_at(trial);
            if (compared(fe) < kr) table.replace_worst(trial, fe);
            else table.replace_worst(r, fr);
        } else if (kr < kw) {
            for (std::size_t j = 1; j <= n; ++j) trial[j] = c[j] + 0.5 * (r[j] - c[j]);
            const double fo = table.value_at(trial);
            if (compared(fo) <= kr) table.replace_worst(trial, fo);
            else table.shrink(b);
        } else {
            for (std::size_t j = 1; j <= n; ++j) trial[j] = c[j] - 0.5 * (c[j] - w[j]);
            const double fi = table.value_at(trial);
            if (compared(fi) < kw) table.replace_worst(trial, fi);
            else table.shrink(b);
        }
    }
    // The simplex left by the last step is sorted but not tested.
    converged = false;
    table.sort();
    return table.best_result();
}

}  // namespace velquor
