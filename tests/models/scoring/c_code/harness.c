/* The generated scoring code pasted into C functions and checked against the models' formulas,
   written out here by hand. */
#include <math.h>
#include <stdio.h>

/* The included generated code reads x1 and income and assigns yhat, so the parameter names must
   match the names it uses. */
static double linear(double x1, double income) {
    double yhat;
#include "linear.c"
    return yhat;
}

static double logistic(double x1, double income) {
    double yhat;
#include "logistic.h"
    return yhat;
}

/* The tolerance is 1e-12 relative, with 1 + |expected| making it absolute near zero. */
static int differs(double got, double expected) { return fabs(got - expected) > 1e-12 * (1 + fabs(expected)); }

int main(void) {
    /* The points include zero, negative and large inputs. */
    const double points[][2] = {{0, 0}, {1, 2}, {-3.5, 10}, {100, -7}};
    int failures = 0;
    for (int i = 0; i < 4; ++i) {
        const double x1 = points[i][0], income = points[i][1];
        const double lin = 0.5 + 2.0 * x1 - 3.0 / 7.0 * income;
        const double eta = -0.25 + 0.75 * x1 - income / 3.0;
        if (differs(linear(x1, income), lin)) ++failures, printf("linear at %d: %.17g\n", i, linear(x1, income));
        if (differs(logistic(x1, income), 1 / (1 + exp(-eta))))
            ++failures, printf("logistic at %d: %.17g\n", i, logistic(x1, income));
    }
    /* The exit status is 1 if any check failed and 0 otherwise. */
    return failures != 0;
}
