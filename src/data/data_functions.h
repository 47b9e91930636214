// The data functions of the worksheet: file information, saving and loading, filling and
// splitting, and sorting tables and files. Each returns data, not a report.
#pragma once

#include <string>

#include "platform/xlw/CellMatrix.h"

namespace velquor {

CellMatrix variable_list(const std::string& filename, const CellMatrix& delimiter);
CellMatrix data_info(const std::string& filename, const CellMatrix& delimiter);
CellMatrix data_save(const CellMatrix& inputData, const std::string& filename, const CellMatrix& delimiter);
CellMatrix data_load(const std::string& filename, const CellMatrix& varNames, const CellMatrix& numRecords,
                     const CellMatrix& delimiter);
CellMatrix data_fill(const CellMatrix& inputData, const CellMatrix& value);
CellMatrix split_str(const CellMatrix& text, const CellMatrix& delimiter);
CellMatrix data_sort(const CellMatrix& inputData, const CellMatrix& keys);
CellMatrix sort_file(const std::string& filename, const CellMatrix& keys, const CellMatrix& outfilename,
                     const CellMatrix& delimiter);

}  // namespace velquor
