#include "matrix/fraction.h"

#include <cmath>
#include <cstdint>

namespace velquor {

bool decimal_to_fraction(double x, int& denominator, int& numerator, bool& negative) {
    negative = x < 0;
    const double a = std::fabs(x);
    // Outside the 32-bit range (NaN and infinities included) the fraction is not formed.
    if (!(a < 2147483648.0)) return false;
    const int ip = static_cast<int>(a);
    const double f = a - ip;
    const double eps = 2.220446049250313e-16;
    if (-eps <= f && f <= eps) return false;
    int c = 200;
    for (int d = 2;; ++d) {
        const double p = d * f;
        // Halves away from zero: floor(p + 0.5) for p >= 0, ceil(p - 0.5) below. Here f >= 0, so
        // p >= 0 and p + 0.5 < 1,000,001: truncation is that floor, without a library call.
        const int q = p >= 0 ? static_cast<int>(p + 0.5) : static_cast<int>(std::ceil(p - 0.5));
        const double r = p - q;
        const double tol = std::abs(c) > 1 ? std::abs(c) * eps : eps;
        if (-tol <= r && r <= tol) {
            const std::int64_t num = static_cast<std::int64_t>(ip) * d + q;
            if (num > INT32_MAX) return false;
            denominator = d;
            numerator = static_cast<int>(num);
            return true;
        }
        c = c + 100;
        if (c > 100000000) return false;
    }
}

}  // namespace velquor
