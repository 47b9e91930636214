// Product-limit survival estimate with Greenwood standard errors, and its step-chart points.
#pragma once

#include "core/row_matrix.h"

namespace velquor {

// observations: rows (time, status 1 event / 0 censored), sorted by time on return; at least
// one row. Returns one row per distinct time: time, at risk, events, censored, survival,
// standard error, lower and upper 95% limits. plot: time, survival, standard error, lower,
// upper, censor flag.
row_matrix kaplan_meier_estimate(row_matrix& observations, row_matrix& plot);

}  // namespace velquor
