// Upper-tail probability of a Pearson chi-square statistic.
#pragma once

namespace velquor {

// 1 - gammp(df / 2, x2 / 2). The series and continued fraction of gammp give up for large df
// with x2 near df (a 30 x 30 table already); a finite, valid x2 then gets boost's regularised
// upper incomplete gamma instead of a failure. df <= 0 or x2 < 0 fail as gammp does, and a NaN
// x2 keeps gammp's continued-fraction failure.
double chi_square_upper_tail(int df, double x2);

}  // namespace velquor
