// The continuous-predictor weight-of-evidence worksheet functions and their shared cores.
#pragma once

#include <string>

#include "models/woe/woe_inputs.h"
#include "platform/xlw/CellMatrix.h"

// The cores that both the range and the file variant call: check the options, bin, keep the
// model in its cache and write the report (handle text in cell (0, 0)).
void do_woe_xcont_ybin(const xyw_masked_data& data, const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                       const CellMatrix& maxNumBins, const CellMatrix& minNumRecords, CellMatrix& report);
void do_woe_xcont_ycont(const xyw_masked_data& data, const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                        const CellMatrix& maxNumBins, const CellMatrix& minNumRecords, CellMatrix& report);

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
CellMatrix woe_xcont_ycont_from_file(const std::string& filename, const CellMatrix& xNames, const CellMatrix& yName,
                                     const CellMatrix& initialNumBins, const CellMatrix& pvalue,
                                     const CellMatrix& maxNumBins, const CellMatrix& minNumRecords,
                                     const CellMatrix& weightName, const CellMatrix& delimiter);
