#include "report_table.h"

const std::string end_of_output_marker = "End of output: ";

void reset_output_table(CellMatrix& table, uint32_t rows, uint32_t cols) { table = CellMatrix(rows, cols); }
