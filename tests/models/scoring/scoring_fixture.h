// Models cached for the scoring tests, and a way to read a thrown message.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "addin/row_matrix.h"

// linearRegModel on x2, x1: y = 0.5 + 2·x2 - 3·x1.
std::string cache_linear_x2_x1();
// logisticRegModel on x with target values 1 and 2: eta = -1 + 0.5·x.
std::string cache_logistic_1_2();
// polyRegModel of degree 3 on t: y = 1 + 2t - t² + 0.5t³.
std::string cache_poly_t3();
// The text of whatever the call throws ("" when it throws nothing).
std::string failure_of(const std::function<void()>& call);
std::string read_file(const std::string& path);
