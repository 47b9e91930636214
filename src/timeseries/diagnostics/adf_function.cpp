// ADF_test: the augmented Dickey-Fuller unit-root test of one series against MacKinnon's
// critical values at 1 %, 5 % and 10 %.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "addin/arg_converters.h"
#include "addin/frame.h"
#include "core/error.h"
#include "timeseries/diagnostics/dickey_fuller.h"
#include "timeseries/diagnostics/diagnostics_functions.h"
#include "timeseries/diagnostics/series_arguments.h"

namespace velquor {

namespace {

const series_messages adf_messages = {"there is no input data x", "Input data x must be in one column",
                                      "Header for variable name x must be a string"};

// The number of deterministic columns of "nc", "c", "ct" and "ctt" (already lower-cased).
int deterministic_terms(const std::string& timeTerms) {
    const char* const cases[] = {"nc", "c", "ct", "ctt"};
    for (int d = 0; d < 4; ++d)
        if (timeTerms == cases[d]) return d;
    throw velquor::error("Input timeTerms must be a string: nc, c, ct, or ctt");
}

}  // namespace

CellMatrix ADF_test(const CellMatrix& x, const CellMatrix& maxLag, const CellMatrix& timeTerms) {
    std::string name;
    std::vector<double> values;
    read_named_series(x, adf_messages, name, values);
    const std::size_t n = values.size();

    // The default, floor(12 (n/100)^(1/4)), is formed before maxLag is read.
    const int default_lag = static_cast<int>(std::floor(12.0 * std::pow(static_cast<double>(n) / 100.0, 0.25)));
    const int p = read_int_at_least(maxLag, default_lag, 0, "Input maxLag must be a non-negative integer");

    std::string terms = "ct";
    arg_to_string(timeTerms, terms, "Input timeTerms must be a string: nc, c, ct, or ctt");
    for (char& c : terms)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    const int d = deterministic_terms(terms);

    // Rows and columns in 64 bits: a maxLag near the int limit must not wrap either count.
    const std::int64_t m = static_cast<std::int64_t>(n) - p - 1, k = static_cast<std::int64_t>(p) + 1 + d;
    if (m < k) throw velquor::error("Input maxLag is too large for this number of datapoints");

    const adf_estimate e = adf_regression(values, p, d);
    // T is the series length, not the number of regression rows.
    const std::vector<double> critical = mackinnon_criticalValue(1, terms, static_cast<int>(n));

    CellMatrix result(5, 7);
    result(0, 0) = "Augmented Dickey-Fuller Test";
    const char* const headings[] = {"Estimate", "S.E.", "Stat", "C.V.(1%)", "C.V.(5%)", "C.V.(10%)"};
    result(2, 0) = name;
    for (std::size_t c = 0; c < 6; ++c) result(2, c + 1) = headings[c];
    result(3, 0) = terms;
    result(3, 1) = e.estimate;
    result(3, 2) = e.standard_error;
    result(3, 3) = e.statistic;
    result(4, 0) = "Unit-root?";
    for (std::size_t level = 0; level < 3; ++level) {
        result(3, 4 + level) = critical[level];
        // A NaN statistic is below nothing, so it reads "Yes".
        result(4, 4 + level) = e.statistic < critical[level] ? "No" : "Yes";
    }
    return result;
}

VELQUOR_FUNCTION(ADF_test, " Tests whether a unit root is in a time series using Augmented Dickey-Fuller (ADF) test ",
                 range("x", " Input data of univariate time series with header "),
                 range("maxLag", " Optional: Number for the max lag p. Default: 12*floor(n/100)^(1/4); n is the number of points in x "),
                 range("timeTerms", " Optional: String indicating which time terms to use in test; 'nc' = no constant, 'c' = constant only, 'ct' = constant and trend, 'ctt' = constant, trend, and trend squared. Default: 'ct' "))

}  // namespace velquor
