// The check that a data set kept at least one complete record, made before a fit needs its
// first row (the number of x variables comes from it).
#pragma once

#include "core/row_matrix.h"
#include "core/error.h"

namespace velquor {

inline void require_complete_records(const row_matrix& x) {
    if (x.empty()) throw velquor::error("Number of non-missing records in input data is 0");
}

}  // namespace velquor
