#include "timeseries/arima/arma_weights.h"

#include <algorithm>
#include <cstddef>

#include "core/matrix_utils.h"
#include "matrix/pinv.h"
#include "matrix/row_matrix_ops.h"

namespace velquor {

namespace {

// w_j = own_j + sign * sum over i = 1 .. min(j, other length) of other_i w_(j-i), w_0 = first,
// summed in increasing j - i. The psi weights recur on the AR list, the pi weights on the MA list.
std::vector<double> weight_recursion(const std::vector<double>& own, const std::vector<double>& other, double sign,
                                     double first, int maxLag) {
    const std::size_t lags = static_cast<std::size_t>(maxLag);
    std::vector<double> w(lags + 1);
    w[0] = first;
    const std::size_t reach = other.size();
    for (std::size_t j = 1; j <= lags; ++j) {
        double v = j <= own.size() ? own[j - 1] : 0.0;
        for (std::size_t k = j > reach ? j - reach : 0; k < j; ++k) v += sign * other[j - k - 1] * w[k];
        w[j] = v;
    }
    w.erase(w.begin());
    return w;
}

// sigma^2 sum over i = k .. q of theta_i psi_(i-k), theta_0 = psi_0 = 1 (0 for k > q).
double ma_covariance_term(const std::vector<double>& ma, const std::vector<double>& psi, std::size_t k, double sigma) {
    const std::size_t q = ma.size();
    if (k > q) return 0.0;
    double sum = 0.0;
    for (std::size_t i = k; i <= q; ++i) {
        const double theta = i == 0 ? 1.0 : ma[i - 1];
        const double weight = i == k ? 1.0 : psi[i - k - 1];
        sum += theta * weight;
    }
    return sum * (sigma * sigma);
}

}  // namespace

std::vector<double> arma_to_ma_weights(const std::vector<double>& ar, const std::vector<double>& ma, int maxLag) {
    return weight_recursion(ma, ar, 1.0, 1.0, maxLag);
}

std::vector<double> arma_to_ar_weights(const std::vector<double>& ar, const std::vector<double>& ma, int maxLag) {
    // With pi_0 = -1: pi_j = phi_j - sum theta_i pi_(j-i).
    return weight_recursion(ar, ma, -1.0, -1.0, maxLag);
}

std::vector<double> arma_acf(const std::vector<double>& ar, const std::vector<double>& ma, double sigma, int maxLag) {
    const std::size_t p = ar.size();
    const std::vector<double> psi = arma_to_ma_weights(ar, ma, static_cast<int>(ma.size()));

    // Row r: gamma(r) - sum_k phi_k gamma(|r - k|) = sigma^2 sum_i theta_i psi_(i-r).
    row_matrix A = new_matrix(p + 1, p + 1);
    std::vector<double> b(p + 1);
    for (std::size_t r = 0; r <= p; ++r) {
        A[r][r] = 1.0;
        for (std::size_t k = 1; k <= p; ++k) A[r][r > k ? r - k : k - r] -= ar[k - 1];
        b[r] = ma_covariance_term(ma, psi, r, sigma);
    }
    std::vector<double> gamma = matrix_vector_multiply(moore_penrose_inverse(A), b);

    const std::size_t last = std::max(p, static_cast<std::size_t>(maxLag));
    gamma.resize(last + 1);
    for (std::size_t k = p + 1; k <= last; ++k) {
        double g = ma_covariance_term(ma, psi, k, sigma);
        for (std::size_t j = 1; j <= p; ++j) g += ar[j - 1] * gamma[k - j];
        gamma[k] = g;
    }
    return gamma;
}

}  // namespace velquor
