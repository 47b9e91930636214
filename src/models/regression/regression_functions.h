// Worksheet functions of the regression models.
#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Each worksheet function takes its ranges as CellMatrix and returns its output as a CellMatrix;
// the from_file variants read named columns from a delimited file whose first line holds the
// headers.
CellMatrix linear_reg(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight, const CellMatrix& lambda);
CellMatrix linear_reg_nz(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight,
                         const CellMatrix& lambda);
CellMatrix poly_reg(const CellMatrix& x, const CellMatrix& y, const CellMatrix& numDegree, const CellMatrix& weight,
                    const CellMatrix& lambda);
CellMatrix linear_reg_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                const CellMatrix& weightName, const CellMatrix& lambda, const CellMatrix& delimiter);

// These two take a range of coefficients and a range of input data rather than fitting a model.
CellMatrix linear_reg_score_from_coefs(const CellMatrix& coefs, const CellMatrix& inputData);
CellMatrix logistic_reg_score_from_coefs(const CellMatrix& coefs, const CellMatrix& inputData);

CellMatrix linear_reg_forward_select(const CellMatrix& x, const CellMatrix& y, const CellMatrix& pvalue,
                                     const CellMatrix& steps, const CellMatrix& startsWith, const CellMatrix& weight);
CellMatrix linear_reg_forward_select_from_file(const std::string& filename, const CellMatrix& xNames,
                                               const CellMatrix& yName, const CellMatrix& pvalue,
                                               const CellMatrix& steps, const CellMatrix& startsWith,
                                               const CellMatrix& weightName, const CellMatrix& delimiter);

// Reads x, y and the optional weight with their header rows, checks that x has complete records
// and that ncc is a positive integer, then fits and returns the cached model's handle above a
// report of p + 24 rows.
CellMatrix pls_reg(const CellMatrix& x, const CellMatrix& y, const CellMatrix& ncc, const CellMatrix& weight);
// Parses the delimiter before anything is read, loads the named x, y and weight columns from the
// file, then follows the same path as pls_reg.
CellMatrix pls_reg_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                             const CellMatrix& ncc, const CellMatrix& weightName, const CellMatrix& delimiter);

CellMatrix linear_reg_piecewise(const CellMatrix& x, const CellMatrix& y, const CellMatrix& weight);
CellMatrix linear_reg_piecewise_from_file(const std::string& filename, const CellMatrix& xNames,
                                          const CellMatrix& yName, const CellMatrix& weightName,
                                          const CellMatrix& delimiter);

CellMatrix linear_reg_envelope(const CellMatrix& x, const CellMatrix& y, const CellMatrix& numPoints,
                               const CellMatrix& numStdev, const CellMatrix& weight, const CellMatrix& lambda);
CellMatrix linear_reg_envelope_from_file(const std::string& infilename, const CellMatrix& numPoints,
                                         const CellMatrix& numStdev, const CellMatrix& stepSize,
                                         const CellMatrix& numForecast, const std::string& outfilename,
                                         const CellMatrix& delimiter, const CellMatrix& digits);

}  // namespace velquor
