// Models cached for the scoring tests (failure_of and range_of come with range_builder.h).
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "tests/addin/range_builder.h"

using namespace velquor;

// linearRegModel on x2, x1: y = 0.5 + 2·x2 - 3·x1.
std::string cache_linear_x2_x1();
// logisticRegModel on x with target values 1 and 2: eta = -1 + 0.5·x.
std::string cache_logistic_1_2();
// polyRegModel of degree 3 on t: y = 1 + 2t - t² + 0.5t³.
std::string cache_poly_t3();
std::string read_file(const std::string& path);
