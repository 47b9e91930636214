/*
 * Numerical core of the portfolio functions, with no cell handling. efficient_frontier_points
 * returns one frontier_point per target. It solves either one bordered least-variance system
 * shared by all targets or one quadratic programme per target, and solved_point adds the standard
 * deviation. black_litterman_fit derives Omega when none is given, then combines prior and views
 * through pseudo-inverses. view_precision gives zero weight to views of infinite variance.
 */
#include "optim/programming/portfolio.h"

#include <cmath>
#include <limits>

#include "core/matrix_utils.h"
#include "matrix/pinv.h"
#include "matrix/row_matrix_ops.h"
#include "optim/programming/lemke.h"

namespace velquor {

namespace {

double portfolio_stdev(const std::vector<double>& w, const row_matrix& S) {
    double sum = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i)
        for (std::size_t j = 0; j < w.size(); ++j) sum += w[i] * w[j] * S[i][j];
    return std::sqrt(sum);
}

// Takes the weights by value so the caller's vector can be moved in and then moved into the point.
frontier_point solved_point(double target, std::vector<double> w, const row_matrix& S) {
    frontier_point point;
    point.target = target;
    point.solved = true;
    point.stdev = portfolio_stdev(w, S);
    point.weights = std::move(w);
    return point;
}

// The pseudo-inverse of Omega over the views of finite variance, zeros in the rows and columns
// of the others: a view of infinite variance carries no weight.
row_matrix view_precision(const row_matrix& omega) {
    const std::size_t k = omega.size();
    std::vector<std::size_t> kept;
    for (std::size_t i = 0; i < k; ++i)
        if (!std::isinf(omega[i][i])) kept.push_back(i);
    // All variances finite: the whole matrix is inverted at once.
    if (kept.size() == k) return moore_penrose_inverse(omega);
    row_matrix W = new_matrix(k, k);
    // No finite view gives a zero precision, so the views add nothing to the posterior below.
    if (kept.empty()) return W;
    // Variances (0.1, inf, 0.2) keep views 0 and 2: their 2x2 block is inverted and written back
    // to rows and columns 0 and 2, while row and column 1 stay zero.
    row_matrix reduced = new_matrix(kept.size(), kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (std::size_t j = 0; j < kept.size(); ++j) reduced[i][j] = omega[kept[i]][kept[j]];
    const row_matrix inverse = moore_penrose_inverse(reduced);
    for (std::size_t i = 0; i < kept.size(); ++i)
        for (std::size_t j = 0; j < kept.size(); ++j) W[kept[i]][kept[j]] = inverse[i][j];
    return W;
}

}  // namespace

std::vector<frontier_point> efficient_frontier_points(const std::vector<double>& r, const row_matrix& S, double lo,
                                                      double hi, int K, bool negative_weights) {
    const std::size_t n = r.size();
    std::vector<frontier_point> points;
    points.reserve(static_cast<std::size_t>(K));
    // lo = 0.01, hi = 0.05 and K = 3 give 0.01, 0.03, 0.05; K == 1 takes lo alone and avoids
    // dividing by zero.
    auto target = [&](int k) { return K == 1 ? lo : (hi - lo) * (k - 1) / (K - 1) + lo; };

    if (negative_weights) {
        // Least variance under sum(w) = 1 and r.w = t: the bordered system, inverted once.
        row_matrix B = new_matrix(n + 2, n + 2);
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) B[i][j] = S[i][j];
            B[i][n] = B[n][i] = 1.0;
            B[i][n + 1] = B[n + 1][i] = r[i];
        }
        // The pseudo-inverse still gives an answer when B is singular, for example when all
        // returns are equal.
        const row_matrix P = moore_penrose_inverse(B);
        std::vector<double> e(n + 2, 0.0);
        e[n] = 1.0;
        for (int k = 1; k <= K; ++k) {
            const double t = target(k);
            e[n + 1] = t;
            // The first n entries of B y = (0, ..., 1, t) are the weights; the resize drops the
            // two multipliers.
            std::vector<double> y = matrix_vector_multiply(P, e);
            y.resize(n);
            points.push_back(solved_point(t, std::move(y), S));
        }
        return points;
    }

    // Without short sales each point is a quadratic programme: min 0.5 w'Sw, sum(w) = 1, r.w = t, w >= 0.
    const std::vector<double> c(n, 0.0);
    // Rows 0 and 1 are the equalities sum(w) = 1 and r.w = t (nEq = 2 below), and rows 2..n+1 are
    // w_i >= 0; only b[1] changes per target.
    row_matrix A = new_matrix(n + 2, n);
    std::vector<double> b(n + 2, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        A[0][i] = 1.0;
        A[1][i] = r[i];
        A[i + 2][i] = 1.0;
    }
    b[0] = 1.0;
    for (int k = 1; k <= K; ++k) {
        const double t = target(k);
        b[1] = t;
        std::vector<double> w;
        if (quadratic_prog_solve(c, S, A, b, 2, w) == 1) {
            points.push_back(solved_point(t, std::move(w), S));
        } else {
            // An unsolved point keeps solved = false and empty weights; only its target is set.
            frontier_point point;
            point.target = t;
            points.push_back(point);
        }
    }
    return points;
}

black_litterman_result black_litterman_fit(const std::vector<double>& Pi, const row_matrix& Sigma, const row_matrix& P,
                                           const std::vector<double>& Q, row_matrix Omega,
                                           const std::vector<double>& levels, double delta, double t) {
    const std::size_t k = P.size();
    // With no Omega given, a diagonal one is built: Omega_ii = (1 - c) t / c times P_i'Sigma P_i.
    // For c = 0.5 and t = 0.025 that is 0.025 times the view variance, and c = 1 gives 0.
    if (Omega.empty()) {
        Omega = new_matrix(k, k);
        for (std::size_t i = 0; i < k; ++i) {
            const double x = dot_product(P[i], matrix_vector_multiply(Sigma, P[i]));
            // No confidence at all: the view's variance is infinite.
            Omega[i][i] = levels[i] == 0.0 ? std::numeric_limits<double>::infinity()
                                           : ((1 - levels[i]) * t / levels[i]) * x;
        }
    }

    black_litterman_result result;
    // mu = [(t Sigma)^-1 + P'WP]^-1 [(t Sigma)^-1 Pi + P'WQ], with W the view precision from
    // view_precision.
    const row_matrix T = moore_penrose_inverse(matrix_scale(t, Sigma));
    const row_matrix W = view_precision(Omega);
    const row_matrix Pt = matrix_transpose(P);
    const row_matrix PtW = matrix_multiply(Pt, W);
    const row_matrix M = moore_penrose_inverse(matrix_add(T, matrix_multiply(PtW, P)));
    result.mu = matrix_vector_multiply(M, vector_add(matrix_vector_multiply(T, Pi), matrix_vector_multiply(PtW, Q)));
    // The posterior covariance is the prior one plus M, the uncertainty of the posterior mean.
    result.SigmaPost = matrix_add(Sigma, M);
    // Weights (delta Sigma)^-1 times the returns, computed the same way for the prior and the
    // posterior.
    result.wPrior = matrix_vector_multiply(moore_penrose_inverse(matrix_scale(delta, Sigma)), Pi);
    result.wPost = matrix_vector_multiply(moore_penrose_inverse(matrix_scale(delta, result.SigmaPost)), result.mu);
    // Omega is moved only after its last use above.
    result.Omega = std::move(Omega);
    return result;
}

}  // namespace velquor
