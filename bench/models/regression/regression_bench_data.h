// The regression problem both benchmarks solve: n rows of p uniform columns and a y that
// depends on every column, from a fixed seed.
#pragma once

#include <cstddef>
#include <random>
#include <vector>

struct regression_problem {
    std::vector<std::vector<double>> x;
    std::vector<double> y;
};

inline regression_problem make_regression_problem(std::size_t n, std::size_t p) {
    std::mt19937_64 engine(20261214);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    regression_problem problem;
    problem.x.assign(n, std::vector<double>(p));
    problem.y.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        double y = 3.0;
        for (std::size_t j = 0; j < p; ++j) {
            problem.x[i][j] = uniform(engine) + 0.5 * static_cast<double>(j);
            y += static_cast<double>(j % 7 + 1) * problem.x[i][j];
        }
        problem.y[i] = y + uniform(engine);
    }
    return problem;
}
