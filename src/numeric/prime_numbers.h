#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// The first numPrimeNumbers primes, numbered from 1 under a header row.
CellMatrix prime_numbers(const CellMatrix& numPrimeNumbers);

}  // namespace velquor
