// The worksheet functions of descriptive statistics, as the frame calls them.
#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix freq(const CellMatrix& inputData, const CellMatrix& includeMissing);
CellMatrix freq_from_file(const std::string& filename, const CellMatrix& varNames, const CellMatrix& delimiter,
                          const CellMatrix& includeMissing);
CellMatrix freq_2d(const CellMatrix& x1, const CellMatrix& x2, const CellMatrix& format, const CellMatrix& output);
CellMatrix freq_2d_from_file(const std::string& filename, const CellMatrix& x1Name, const CellMatrix& x2Name,
                             const CellMatrix& format, const CellMatrix& output, const CellMatrix& delimiter);
CellMatrix ranks(const CellMatrix& inputData, const CellMatrix& numBins, const CellMatrix& order);
CellMatrix ranks_from_file(const CellMatrix& varName, const std::string& filename, const CellMatrix& rankVarName,
                           const std::string& outfilename, const CellMatrix& numBins, const CellMatrix& order,
                           const CellMatrix& delimiter);
CellMatrix means(const CellMatrix& inputData);
CellMatrix means_from_file(const std::string& filename, const CellMatrix& varNames, const CellMatrix& delimiter);
CellMatrix univariate(const CellMatrix& inputData);
CellMatrix univariate_from_file(const std::string& filename, const CellMatrix& varNames,
                                const CellMatrix& delimiter);
CellMatrix percentiles(const CellMatrix& x, const CellMatrix& p, const CellMatrix& classVar);
// Builds a report with three header rows and one row per class group. A left-out weight gives
// every record weight 1. nway must be 0 or 1 and defaults to 1. output picks any of Sum, Avg,
// Stdev, Min and Max, and shows all five when left out.
CellMatrix summary(const CellMatrix& classVars, const CellMatrix& x, const CellMatrix& weight,
                   const CellMatrix& nway, const CellMatrix& output);
// Builds the same report from a delimited file, with the class, x and weight columns looked up by
// name. output and delimiter are checked, and more class names than max_class_columns are refused,
// before the file is read.
CellMatrix summary_from_file(const std::string& filename, const CellMatrix& classVarNames, const CellMatrix& xNames,
                             const CellMatrix& weightName, const CellMatrix& nway, const CellMatrix& delimiter,
                             const CellMatrix& output);
CellMatrix Kaplan_Meier(const CellMatrix& time, const CellMatrix& status, const CellMatrix& classVar,
                        const CellMatrix& labelForCensor);
CellMatrix binning(const CellMatrix& inputData, double lower, double upper, double numBins);
CellMatrix QQ_plot(const CellMatrix& inputData);
CellMatrix variable_corr_select(const CellMatrix& x, const CellMatrix& y, const CellMatrix& corrCutOff,
                                const CellMatrix& weight);
// The matrix functions on the sweep and frequency kernels.
CellMatrix matrix_sweep(const CellMatrix& matrix, const CellMatrix& pivotIndexes);
// Counts each distinct trimmed cell text of the whole range into a frequency table. includeMissing
// is read as a flag and passed on with the missing count from the reader.
CellMatrix matrix_freq(const CellMatrix& matrix, const CellMatrix& includeMissing);

}  // namespace velquor
