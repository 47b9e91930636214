// Reproducible dense test matrices for the decomposition benchmarks (the tests' own generator),
// and their column-major copies for LAPACK.
#pragma once

#include <vector>

#include "tests/matrix/decomp/matrix_checks.h"

inline std::vector<double> column_major(const row_matrix& a) {
    const std::size_t m = a.size(), n = a[0].size();
    std::vector<double> r(m * n);
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = 0; j < n; ++j) r[j * m + i] = a[i][j];
    return r;
}
