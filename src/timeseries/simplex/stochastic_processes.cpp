/*
 * Fits and simulates three unit-step processes. The normal fit works on the path's increments. The
 * lognormal fit applies the normal fit to the logs, then adjusts mu and the likelihood for the
 * change of variable. The shifted fit searches the shift with the Nelder-Mead minimiser over
 * shifted_lognormal_objective and then refits at the best shift. The simulator draws all shocks up
 * front and runs the recursion that matches the code.
 */
#include "timeseries/simplex/stochastic_processes.h"

#include <algorithm>
#include <cmath>

#include "core/text_numbers.h"
#include "core/error.h"
#include "timeseries/arima/draw_normals.h"
#include "timeseries/simplex/nelder_mead.h"

namespace velquor {

std::string process_code(const std::string& name) {
    std::string upper(name);
    // Only ASCII letters change case, so text with spaces or other characters stays unmatched.
    for (char& c : upper) c = ascii_toupper(c);
    if (upper == "NORMAL") return "N";
    if (upper == "LOGNORMAL") return "LN";
    if (upper == "SHIFTEDLOGNORMAL") return "SLN";
    if (upper == "N" || upper == "LN" || upper == "SLN") return upper;
    return std::string();
}

void fit_normal_process(const std::vector<double>& path, double& mu, double& sigma, double& m2ll) {
    const std::size_t n = path.size();
    if (n < 2) {
        mu = sigma = m2ll = 0.0;
        return;
    }
    const double m = static_cast<double>(n - 1);
    // The mean increment telescopes to (last - first) / (n - 1); the path 1, 3, 4 gives mu = 1.5.
    mu = (path[n - 1] - path[0]) / m;
    double sum = 0.0;
    for (std::size_t t = 1; t < n; ++t) {
        const double d = path[t] - path[t - 1] - mu;
        sum += d * d;
    }
    // The variance divides by the m increments. In the example, the deviations 0.5 and -0.5 give v
    // = 0.25.
    const double v = sum / m;
    sigma = std::sqrt(v);
    // This is the -2 log-likelihood of m normal increments at their fitted variance, m (log(2 pi
    // v) + 1).
    m2ll = (std::log(6.28318530717958 * v) + 1) * m;
}

void fit_lognormal_process(const std::vector<double>& path, double& mu, double& sigma, double& m2ll) {
    const std::size_t n = path.size();
    if (n <= 1) {
        mu = sigma = m2ll = 0.0;
        return;
    }
    std::vector<double> y(n);
    for (std::size_t t = 0; t < n; ++t) {
        // The negated test rejects NaN values as well as values that are zero or negative.
        if (!(path[t] > 0)) throw velquor::error("The input values for lognormal process must be positive");
        y[t] = std::log(path[t]);
    }
    double mu_y;
    fit_normal_process(y, mu_y, sigma, m2ll);
    // mu is reported as the arithmetic drift, the log drift plus sigma^2 / 2, which matches the
    // simulator's drift = mu - sigma^2 / 2.
    mu = mu_y + sigma * 0.5 * sigma;
    // The change of variable, for every value but the first.
    for (std::size_t t = 1; t < n; ++t) m2ll += 2 * y[t];
}

namespace {

std::vector<double> shifted(const std::vector<double>& path, double s) {
    std::vector<double> x(path);
    for (double& v : x) v += s;
    return x;
}

}  // namespace

double shifted_lognormal_objective(const std::vector<double>& path, const std::vector<double>& point,
                                   const std::vector<double>&) {
    const double s = point[1];
    if (path.empty()) return nelder_mead_penalty;
    const auto [lo, hi] = std::minmax_element(path.begin(), path.end());
    // A shift is penalised when the smallest shifted value lies below 1e-8 of the range, which
    // keeps the logs of shifted values away from 0.
    if ((*hi - *lo) * 1e-8 > *lo + s) return nelder_mead_penalty;
    double mu, sigma, m2ll;
    fit_lognormal_process(shifted(path, s), mu, sigma, m2ll);
    return m2ll;
}

void fit_shifted_lognormal_process(const std::vector<double>& path, double& mu, double& sigma, double& shift,
                                   double& m2ll) {
    if (path.empty()) {
        mu = sigma = shift = m2ll = 0.0;
        return;
    }
    const auto [lo, hi] = std::minmax_element(path.begin(), path.end());
    // The smallest shifted value starts at 5 percent of the range.
    const double s0 = (*hi - *lo) * 0.05 - *lo;
    bool converged = false;
    // The start is 1-based, with element 0 unused and element 1 the shift; aux is empty because
    // the objective ignores it. For values from 10 to 30, s0 = -9, so the smallest shifted value
    // starts at 1.
    const std::vector<double> best = nelder_mead_minimize(shifted_lognormal_objective, path, {0.0, s0}, {}, converged);
    if (!converged) throw velquor::error("Not converge in searching parameters in shifted lognormal process");
    shift = best[2];
    // The refit at the chosen shift recovers mu and sigma, which the minimiser's result does not
    // carry.
    fit_lognormal_process(shifted(path, shift), mu, sigma, m2ll);
}

std::vector<double> simulate_stochastic_process(const std::string& code, std::size_t numPoints, double initialValue,
                                                double mu, double sigma, double shift, std::uint32_t seed) {
    std::vector<double> x(numPoints);
    if (numPoints == 0) return x;
    // Each step gets one shock, already scaled by sigma, so a single point draws none and returns
    // only the initial value.
    const std::vector<double> e = draw_normals(numPoints - 1, 0.0, sigma, seed);
    // With the log drift mu - sigma^2 / 2, each step's growth factor exp(drift + e) has mean
    // exp(mu).
    const double drift = mu - sigma * 0.5 * sigma;
    x[0] = initialValue;
    if (code == "N") {
        for (std::size_t t = 0; t + 1 < numPoints; ++t) x[t + 1] = mu + x[t] + e[t];
    } else if (code == "LN") {
        for (std::size_t t = 0; t + 1 < numPoints; ++t) x[t + 1] = std::exp(drift + e[t]) * x[t];
    } else {
        // SLN runs the LN step on x + shift and then subtracts the shift back.
        for (std::size_t t = 0; t + 1 < numPoints; ++t) x[t + 1] = std::exp(drift + e[t]) * (shift + x[t]) - shift;
    }
    return x;
}

}  // namespace velquor
