// A weighted binary problem of n records and p x columns with a known logistic signal.
#pragma once

#include <cmath>
#include <random>
#include <vector>

#include "core/row_matrix.h"

using namespace velquor;

// Holds x as n rows of p columns with no intercept column. y holds 0 or 1, and w holds each
// record's weight.
struct logistic_problem {
    row_matrix x;
    std::vector<double> y, w;
};

// The seed is constant, so equal n and p always give the same problem. That holds only while the
// draw order per record stays x row, then y, then w.
inline logistic_problem make_logistic_problem(std::size_t n, std::size_t p) {
    std::mt19937 gen(20);
    std::normal_distribution<double> normal;
    std::uniform_real_distribution<double> uniform;
    logistic_problem d;
    d.x.assign(n, std::vector<double>(p));
    d.y.resize(n);
    d.w.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        double eta = -0.5;
        for (std::size_t j = 0; j < p; ++j) {
            // Column j has spread j + 1 and centre j. Its coefficient 0.3/(j + 1) scales that
            // back, so each column adds variance 0.09 to eta.
            d.x[i][j] = normal(gen) * static_cast<double>(j + 1) + static_cast<double>(j);
            eta += d.x[i][j] * 0.3 / static_cast<double>(j + 1);
        }
        // The event probability is the logistic of eta - 0.3·p/2; at p = 50 the shift subtracts
        // 7.5.
        d.y[i] = uniform(gen) < 1.0 / (1.0 + std::exp(-eta + 0.3 * static_cast<double>(p) / 2)) ? 1.0 : 0.0;
        // Weights fall in [0.5, 1.5).
        d.w[i] = 0.5 + uniform(gen);
    }
    return d;
}
