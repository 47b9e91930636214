#include "models/regression/pls_reg.h"

#include <cmath>

#include "addin/report_table.h"
#include "core/error.h"
#include "matrix/gauss_jordan.h"
#include "models/regression/complete_records.h"
#include "models/regression/reg_stats.h"
#include "models/regression/regression_anova_rows.h"
#include "models/regression/regression_models.h"
#include "models/regression/weighted_least_squares.h"

namespace velquor {

namespace {

// A component whose norm or score variance is zero or not finite would divide by it and spread
// not-a-number values through every coefficient.
void require_usable_component(double value, int a) {
    if (value == 0.0 || !std::isfinite(value))
        throw velquor::error("Component " + std::to_string(a + 1) +
            " of the partial least squares fit has no covariance with y left: use fewer components (ncc)");
}

}  // namespace

void fit_pls(const row_matrix& R, const std::vector<double>& r, int k, std::vector<double>& b, double& r_square) {
    const std::size_t p = R.size();
    if ((p > 0 && R[0].size() != p) || r.size() != p || static_cast<unsigned>(k) > p)
        throw velquor::error("Data matrix or ncc are not conformable");
    const std::size_t K = static_cast<std::size_t>(k);
    row_matrix A = R;
    row_matrix W(K, std::vector<double>(p)), P(K, std::vector<double>(p));
    std::vector<double> q(p, 0.0);
    if (K > 0) W[0] = r;
    for (std::size_t a = 0; a < K; ++a) {
        std::vector<double>& wa = W[a];
        std::vector<double>& pa = P[a];
        double s = 0.0;
        for (double v : wa) s += v * v;
        s = std::sqrt(s);
        require_usable_component(s, static_cast<int>(a));
        for (double& v : wa) v /= s;
        double t = 0.0;
        for (std::size_t i = 0; i < p; ++i) {
            double sum = 0.0;
            for (std::size_t j = 0; j < p; ++j) sum += A[i][j] * wa[j];
            pa[i] = sum;
            t += wa[i] * sum;
        }
        require_usable_component(t, static_cast<int>(a));
        for (double& v : pa) v /= t;
        q[a] = s / t;
        if (a + 1 < K) {
            for (std::size_t i = 0; i < p; ++i) {
                W[a + 1][i] = (wa[i] - pa[i]) * s;
                for (std::size_t j = 0; j < p; ++j) A[i][j] -= t * pa[i] * pa[j];
            }
        }
    }
    row_matrix M(K, std::vector<double>(K));
    for (std::size_t a = 0; a < K; ++a)
        for (std::size_t c = 0; c < K; ++c) {
            double sum = 0.0;
            for (std::size_t i = 0; i < p; ++i) sum += P[a][i] * W[c][i];
            M[a][c] = sum;
        }
    const row_matrix Minv = K > 0 ? gauss_jordan_inverse(M) : row_matrix();
    std::vector<double> mq(K, 0.0);  // M⁻¹ q
    for (std::size_t a = 0; a < K; ++a)
        for (std::size_t c = 0; c < K; ++c) mq[a] += Minv[a][c] * q[c];
    b.assign(p, 0.0);
    for (std::size_t i = 0; i < p; ++i)
        for (std::size_t a = 0; a < K; ++a) b[i] += W[a][i] * mq[a];
    r_square = 0.0;
    for (std::size_t i = 0; i < p; ++i) {
        double quad = 0.0;
        for (std::size_t j = 0; j < p; ++j) quad += R[i][j] * b[i] * b[j];
        r_square += 2.0 * r[i] * b[i] - quad;
    }
}

void fit_pls_reg(const row_matrix& X, const std::vector<double>& y, const std::vector<double>& w, int ncc,
                 double& sum_weights, double& r_square, double& y_mean, double& y_std,
                 std::vector<double>& estimates, const std::vector<std::string>* x_names) {
    int n = 0;
    row_matrix R;
    std::vector<double> r, x_means, x_stds, b;
    weighted_cross_products(X, y, w, n, sum_weights, R, r, x_means, x_stds, y_mean, y_std);
    const std::size_t p = r.size();
    for (std::size_t j = 0; j < p; ++j) {
        if (x_stds[j] != 0.0 && std::isfinite(x_stds[j])) continue;
        const std::string which = x_names && j < x_names->size() ? (*x_names)[j] : "number " + std::to_string(j + 1);
        throw velquor::error("x variable " + which +
                             " has no spread: partial least squares needs variation in every x variable");
    }
    fit_pls(R, r, ncc, b, r_square);
    estimates.assign(p + 1, 0.0);
    estimates[p] = y_mean;
    for (std::size_t j = 0; j < p; ++j) {
        estimates[j] = y_std * b[j] / x_stds[j];
        estimates[p] -= x_means[j] * b[j] * y_std / x_stds[j];
    }
}

void do_pls_reg(const std::vector<std::string>& x_names, const row_matrix& X, const std::vector<double>& y,
                const std::vector<double>& w, int ncc, CellMatrix& result) {
    require_complete_records(X);
    plsRegResult model;
    double sum_weights = 0, r_square = 0, y_mean = 0, y_std = 0;
    fit_pls_reg(X, y, w, ncc, sum_weights, r_square, y_mean, y_std, model.estimates, &x_names);
    const int p = static_cast<int>(X[0].size());
    compute_reg_stats(static_cast<int>(X.size()), p + 1, sum_weights, r_square, y_mean, y_std, model.stats);
    model.x_names = x_names;
    report_pls_reg(model, result);
}

void report_pls_reg(const plsRegResult& model, CellMatrix& result) {
    const regressionStats& s = model.stats;
    const int n = s.num_records, p = s.num_params - 1;
    const std::string handle = cache_new_model<plsRegModel>(model);
    reset_output_table(result, static_cast<uint32_t>(p + 24), 6);
    result(0, 0) = handle;
    result(2, 0) = "Analysis of Variance";
    result(4, 0) = "Number of records";
    result(4, 1) = n;
    result(5, 0) = "Number of variables";
    result(5, 1) = p;
    write_regression_anova_rows(result, s, false);
    result(18, 0) = "Model Parameter Estimates";
    result(20, 0) = "#";
    result(20, 1) = "Variable";
    result(20, 2) = "Estimate";
    result(21, 0) = 0;
    result(21, 1) = "Intercept";
    result(21, 2) = model.estimates[static_cast<std::size_t>(p)];
    for (int i = 1; i <= p; ++i) {
        result(21 + i, 0) = i;
        result(21 + i, 1) = model.x_names[static_cast<std::size_t>(i - 1)];
        result(21 + i, 2) = model.estimates[static_cast<std::size_t>(i - 1)];
    }
    result(p + 23, 0) = end_of_output_marker + "pls_reg";
}

}  // namespace velquor
