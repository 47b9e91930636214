/*
 * Fills columns 0 to 5 of rows 6 to 16 from the fit statistics: labels in column 0 with values
 * beside them, the table titles across row 9, then one row each for SSR, SSE and SST.
 */
#include "models/regression/regression_anova_rows.h"

namespace velquor {

void write_regression_anova_rows(CellMatrix& result, const regressionStats& s, bool zeroMeanWithoutErrorDf) {
    const int P = s.num_params, n = s.num_records;
    result(6, 0) = "R-Square";
    result(6, 1) = s.r_square;
    result(7, 0) = "Adj R-Square";
    result(7, 1) = s.adj_r_square;
    const char* const anova_titles[] = {"DF", "Sum", "Mean", "F Value", "P Value"};
    for (int c = 0; c < 5; ++c) result(9, c + 1) = anova_titles[c];
    result(10, 0) = "SSR";
    result(10, 1) = P - 1;
    result(10, 2) = s.ssr;
    // The mean square is the sum over its degrees of freedom: ssr 30 with P 3 gives 15.
    result(10, 3) = s.ssr / static_cast<double>(P - 1);
    result(10, 4) = s.f_value;
    result(10, 5) = s.p_value;
    result(11, 0) = "SSE";
    result(11, 1) = n - P;
    result(11, 2) = s.sse;
    // With the flag set and n = 3, P = 3, the cell holds 0 rather than sse divided by 0.
    result(11, 3) = zeroMeanWithoutErrorDf && n <= P ? 0.0 : s.sse / static_cast<double>(n - P);
    result(12, 0) = "SST";
    result(12, 1) = n - 1;
    result(12, 2) = s.sst;
    result(12, 3) = s.sst / static_cast<double>(n - 1);
    result(14, 0) = "RMSE";
    result(14, 1) = s.rmse;
    result(15, 0) = "Y Mean";
    result(15, 1) = s.y_mean;
    result(16, 0) = "Coeff Var";
    result(16, 1) = s.coeff_var;
}

}  // namespace velquor
