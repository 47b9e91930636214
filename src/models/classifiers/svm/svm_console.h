// Where libsvm's progress lines and the front ends' statistics go: the error stream (the
// debugger output inside the spreadsheet), never standard output, which the host keeps for
// its results. -q of svm-train silences libsvm's progress lines for the rest of the process.
#pragma once

#include <string>
#include <vector>

namespace velquor {

// Sets libsvm's print hook: the error stream, or nothing once quiet.
void install_svm_print_hook();
void silence_svm_progress();

// One diagnostic line (or part of one) on the error stream.
void svm_diagnostic(const std::string& text);

// printf's %g of a value, as the statistics lines write it.
std::string svm_g(double value);

// The regression figures of svm-train's cross-validation and of svm-predict: the mean squared
// error and the squared correlation of predicted values v with labels y.
struct svm_fit_sums {
    double n = 0, error = 0, sumv = 0, sumy = 0, sumvv = 0, sumyy = 0, sumvy = 0;
    void add(double v, double y) {
        n += 1;
        error += (v - y) * (v - y);
        sumv += v;
        sumy += y;
        sumvv += v * v;
        sumyy += y * y;
        sumvy += v * y;
    }
    double mean_squared_error() const { return error / n; }
    double squared_correlation() const {
        return ((n * sumvy - sumv * sumy) * (n * sumvy - sumv * sumy)) /
               ((n * sumvv - sumv * sumv) * (n * sumyy - sumy * sumy));
    }
};

// The argument texts as a program's argv (pointers into `args`, which must outlive them).
std::vector<const char*> svm_argv(const std::vector<std::string>& args);

}  // namespace velquor
