// Helpers for checking decompositions: products, transposes and reproducible test matrices.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/row_matrix.h"

using namespace velquor;

// The result has a's rows and b's first-row width; b needs at least one row, and a's rows need
// b.size() entries.
inline row_matrix product(const row_matrix& a, const row_matrix& b) {
    row_matrix r(a.size(), std::vector<double>(b[0].size(), 0.0));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t k = 0; k < b.size(); ++k)
            for (std::size_t j = 0; j < b[0].size(); ++j) r[i][j] += a[i][k] * b[k][j];
    return r;
}

// Takes its width from a[0], so a needs at least one row and equal row lengths.
inline row_matrix transpose_of(const row_matrix& a) {
    row_matrix r(a[0].size(), std::vector<double>(a.size()));
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a[0].size(); ++j) r[j][i] = a[i][j];
    return r;
}

inline row_matrix diagonal_of(const std::vector<double>& d) {
    row_matrix r(d.size(), std::vector<double>(d.size(), 0.0));
    for (std::size_t i = 0; i < d.size(); ++i) r[i][i] = d[i];
    return r;
}

inline row_matrix identity_of(std::size_t n) { return diagonal_of(std::vector<double>(n, 1.0)); }

// Walks a's shape, so b must have at least as many rows and columns.
inline double max_difference(const row_matrix& a, const row_matrix& b) {
    double d = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i)
        for (std::size_t j = 0; j < a[i].size(); ++j) d = std::fmax(d, std::fabs(a[i][j] - b[i][j]));
    return d;
}

// Entries in [-1, 1) from a fixed linear congruential stream, so every run sees the same matrix.
inline row_matrix test_matrix(std::size_t m, std::size_t n, std::uint64_t seed) {
    row_matrix r(m, std::vector<double>(n));
    // The seed goes through an affine step to form the start state, so a given seed always gives
    // the same matrix.
    std::uint64_t state = seed * 2862933555777941757ULL + 3037000493ULL;
    for (auto& row : r)
        for (double& x : row) {
            state = state * 6364136223846793005ULL + 1442695040888963407ULL;
            // The top 53 bits over 2^53 lie in [0, 1); times 2, minus 1, they give [-1, 1).
            x = static_cast<double>(state >> 11) / 9007199254740992.0 * 2.0 - 1.0;
        }
    return r;
}

// Copies the lower triangle over the upper one, so the matrix keeps the below-diagonal and
// diagonal draws of test_matrix for the same seed.
inline row_matrix symmetric_test_matrix(std::size_t n, std::uint64_t seed) {
    row_matrix a = test_matrix(n, n, seed);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j) a[j][i] = a[i][j];
    return a;
}
