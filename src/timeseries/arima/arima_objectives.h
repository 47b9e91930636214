// The conditional sums of squares that the ARIMA and SARIMA estimators minimise, as function
// objects for diff_evol_minimize, and the one-step predictions behind their standard errors.
//
// Over the differenced series x: prediction(t) = mean + sum a_k (x(t-k) - mean)
// + sum over k <= min(t, len(m)) of m_k e(t-k), e(t) = x(t) - prediction(t), from the start
// index p (ARIMA) or P s + p (SARIMA); the values before it serve only as lags and their e is 0.
// Parameters: [mean, ar 1..p, ma 1..q] and, for SARIMA, then seasonal ar 1..P, seasonal ma 1..Q.
#pragma once

#include <vector>

namespace velquor {

class GenericFunction3 {
public:
    GenericFunction3(int p, int q, std::vector<double> x);

    // The sum of squared one-step errors; a vector of other than 1 + p + q entries is the
    // caller's fault. A sum that is not a number (an explosive point) is returned as +infinity.
    double operator()(const std::vector<double>& de_param);
    // The n one-step predictions, 0.0 before index p.
    std::vector<double> predictions(const std::vector<double>& de_param) const;

    int p, q, n;
    std::vector<double> x;

private:
    std::vector<double> errors_;  // reused from one evaluation to the next
};

class GenericFunctionForSARIMA {
public:
    GenericFunctionForSARIMA(int p, int q, int s, int P, int Q, std::vector<double> x);

    // As GenericFunction3 on the expanded lists phi(B) Phi(B^s) and theta(B) Theta(B^s); a vector
    // of other than 1 + p + q + P + Q entries throws "Dimension not matched in de_param".
    double operator()(const std::vector<double>& de_param);
    // The n one-step predictions, 0.0 before index P s + p.
    std::vector<double> predictions(const std::vector<double>& de_param) const;

    int p, q, s, P, Q, n;
    std::vector<double> x;

private:
    std::vector<double> errors_, ar_, ma_;  // reused from one evaluation to the next
};

}  // namespace velquor
