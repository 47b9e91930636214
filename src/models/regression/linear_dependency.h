// Finding x columns that are exact linear combinations of others, before a fit. The check works
// on the unweighted correlation matrix, whatever weights the fit uses.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// One pass over x (n rows, p = length of the first row): the record count, the correlation
// matrix (a spread of 1e-8 or less, or not a number, divides as 1; no clamping), the means and
// the standard deviations sqrt(sum x² / n - mean²), as computed.
void compute_corr_matrix(const row_matrix& x, int& n, row_matrix& corr, std::vector<double>& means,
                         std::vector<double>& stds);

// (p + 1) x k: column j holds the coefficients of relation j on the x columns, then its
// constant, so that sum a_vj x_v + c_j = 0 for every record. One relation per eigenvalue of the
// correlation matrix at or below 2.220446049250313e-14 times the largest, in eigenvalue order.
// No relation: a matrix without rows.
void find_linear_dependencies(const row_matrix& x, row_matrix& relations);

// Relation j as text: " + %g * name" / " - %g * name" per written term, then the constant,
// then " = 0".
std::string linear_relation_text(const row_matrix& relations, int j, const std::vector<std::string>& x_names);

// name + ": input data matrix is not full rank. ..."
std::string not_full_rank_message(const std::string& name);

// The forced variables of the forward selections. Their 0-based columns (exact comparison); an
// unknown name throws "startsWith variable NAME not in data set".
std::vector<int> start_name_columns(const std::vector<std::string>& x_names, const std::vector<std::string>& names);
// The given columns of x, in the given order.
row_matrix columns_of(const row_matrix& x, const std::vector<int>& columns);
// name + ": Some variables are linear combinations of other variables among startsWith ..."
std::string forced_dependent_message(const std::string& name);

}  // namespace velquor
