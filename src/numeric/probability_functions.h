// Worksheet functions of the probability distributions: single values, tables and the
// Cornish-Fisher percentile, all on the checked distributions of distributions.h; and the
// shifted lognormal match.
#pragma once

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix prob_normal(double z);
CellMatrix prob_normal_inv(double p);
CellMatrix prob_t(double t, double df);
CellMatrix prob_t_inv(double p, double df);
CellMatrix prob_chi(double c, double df, const CellMatrix& nc);
CellMatrix prob_chi_inv(double p, double df, const CellMatrix& nc);
CellMatrix prob_f(double f, double df1, double df2);
CellMatrix prob_f_inv(double p, double df1, double df2);

CellMatrix prob_normal_table();
CellMatrix prob_t_table();
CellMatrix prob_chi_table(const CellMatrix& nc);
CellMatrix prob_f_table(const CellMatrix& p);
CellMatrix Cornish_Fisher_expansion(double cl, double skewness, double kurtosis);
CellMatrix three_moment_match_to_SLN(const CellMatrix& m1, const CellMatrix& m2, const CellMatrix& m3);

// The non-centrality argument: empty gives 0; anything but one non-negative number fails.
double noncentrality_argument(const CellMatrix& nc);

}  // namespace velquor
