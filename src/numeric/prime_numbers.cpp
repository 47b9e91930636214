/*
 * Worksheet function listing the first n primes. The count is checked, and the table is sized for
 * a header row plus n rows. Each row takes the next prime from append_next_prime, which extends
 * the one list kept through the loop; n = 3 gives 2, 3, 5.
 */
#include "numeric/prime_numbers.h"

#include <cstdint>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/error.h"
#include "core/sheet_limits.h"
#include "numeric/primes.h"

namespace velquor {

CellMatrix prime_numbers(const CellMatrix& numPrimeNumbers) {
    static const char* const message = "Input numPrimeNumbers must be a positive integer";
    int n = 0;
    arg_to_int_required(numPrimeNumbers, n, message);
    if (n < 1) throw velquor::error(message);
    const std::uint64_t rows = static_cast<std::uint64_t>(n) + 1, columns = 2;
    check_result_fits_sheet(rows, columns);
    CellMatrix table(rows, columns);
    table(0, 0) = "#";
    table(0, 1) = "Prime Numbers";
    std::vector<std::uint32_t> primes;
    primes.reserve(static_cast<std::size_t>(n));
    for (int i = 1; i <= n; ++i) {
        table(i, 0) = i;
        table(i, 1) = append_next_prime(primes);
    }
    return table;
}

VELQUOR_FUNCTION(prime_numbers, " Gets prime numbers ", range("numPrimeNumbers", " The number of prime numbers "))

}  // namespace velquor
