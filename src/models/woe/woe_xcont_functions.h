// The continuous-predictor weight-of-evidence worksheet functions and their shared cores.
#pragma once

#include <string>

#include "models/woe/woe_inputs.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

// Help texts shared by the registrations of the weight-of-evidence functions.
namespace woe_help {
// Each text is passed as one argument's description by the VELQUOR_FUNCTION registrations in the
// woe function files. The leading and trailing spaces are part of the text.
inline constexpr const char* x = " Input data of numerical independent variables with headers in the first row ";
inline constexpr const char* initialNumBins = " Initial number of bins ";
// Used by the continuous registrations and by woe_xcat_ybin; woe_xcat_ycont's range variant has
// its own wording.
inline constexpr const char* pvalue = " Optional: p-value for the threshold of merging groups. Default: 1 ";
inline constexpr const char* maxNumBins = " Optional: maximum number of bins. Default: infinity ";
// In the continuous cores, a missing-x group gets its own scoring value only when its count
// reaches this option.
inline constexpr const char* minNumRecords =
    " Optional: minimum number of records with missing x for classifying as a group. Default: 50 ";
inline constexpr const char* weight =
    " Optional: input data of weight variable with header in the first row. Default: 1 for all weights ";
inline constexpr const char* filename =
    " Input data file name. The first line of the file is the header line with variable names ";
inline constexpr const char* xNames = " Independent variable names in one row or one column ";
inline constexpr const char* yName = " Dependent variable name ";
inline constexpr const char* weightName = " Optional: weight variable name. Default: 1 for all weights ";
// Only the file variants take this argument.
inline constexpr const char* delimiter =
    " Optional: one character delimiter. 't' for a tab and 's' for a space. If the input is a string, its first "
    "character is used. Default: comma for comma-separated-value (.csv) file ";
// Used for x by both categorical range registrations; the continuous ones use woe_help::x.
inline constexpr const char* xcat_x = " Input data of categorical independent variables with headers in the first row ";
// The function description of both woe_xcat_ybin registrations.
inline constexpr const char* xcat_ybin =
    " Weight of evidence (WOE) of categorical independent variables and binary dependent variable ";
// The function description of both woe_xcat_ycont registrations.
inline constexpr const char* xcat_ycont =
    " Weight of evidence (WOE) of categorical independent variables and continous dependent variable ";
}  // namespace woe_help

// The cores that both the range and the file variant call: check the options, bin, keep the
// model in its cache and write the report (handle text in cell (0, 0)).
void do_woe_xcont_ybin(const xyw_masked_data& data, const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                       const CellMatrix& maxNumBins, const CellMatrix& minNumRecords, CellMatrix& report);
// Same signature as do_woe_xcont_ybin, so either fits woe_xcont_core and both runners.
void do_woe_xcont_ycont(const xyw_masked_data& data, const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                        const CellMatrix& maxNumBins, const CellMatrix& minNumRecords, CellMatrix& report);

using woe_xcont_core = void (*)(const xyw_masked_data&, const CellMatrix&, const CellMatrix&, const CellMatrix&,
                                 const CellMatrix&, CellMatrix&);
// A core on the data of ranges (read_xyw_masked) or of a file (load_xyw_masked_file).
CellMatrix run_woe_xcont_on_ranges(woe_xcont_core core, const CellMatrix& x, const CellMatrix& y,
                                   const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                                   const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                                   const CellMatrix& weight);
// The file variant names its columns (xNames, yName, weightName) instead of passing ranges, and
// adds the delimiter.
CellMatrix run_woe_xcont_on_file(woe_xcont_core core, const std::string& filename, const CellMatrix& xNames,
                                 const CellMatrix& yName, const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                                 const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                                 const CellMatrix& weightName, const CellMatrix& delimiter);

// Unlike the categorical functions, these pass weight on to the core through the runner.
CellMatrix woe_xcont_ybin(const CellMatrix& x, const CellMatrix& y, const CellMatrix& initialNumBins,
                          const CellMatrix& pvalue, const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                          const CellMatrix& weight);
CellMatrix woe_xcont_ybin_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                    const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                                    const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                                    const CellMatrix& weightName, const CellMatrix& delimiter);
CellMatrix woe_xcont_ycont(const CellMatrix& x, const CellMatrix& y, const CellMatrix& initialNumBins,
                           const CellMatrix& pvalue, const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                           const CellMatrix& weight);
// Continuous-target file variant; same argument order as woe_xcont_ybin_from_file.
CellMatrix woe_xcont_ycont_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                     const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                                     const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                                     const CellMatrix& weightName, const CellMatrix& delimiter);

}  // namespace velquor
