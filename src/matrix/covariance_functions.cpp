// matrix_cov, matrix_corr and matrix_distance on a range with or without a header row.
#include <cmath>
#include <string>

#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/table_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "matrix/covariance.h"
#include "matrix/covariance_tables.h"
#include "matrix/matrix_ii_functions.h"
#include "matrix/matrix_tables.h"

namespace velquor {

namespace {

const char* const k_data_help = " Input data with or without headers ";

CellMatrix cov_or_corr(const CellMatrix& inputData, row_matrix (*kernel)(const row_matrix&), const char* title) {
    if (inputData.RowsInStructure() == 0 && inputData.ColumnsInStructure() == 0)
        throw velquor::error("Input data is empty");
    switch (detect_header(inputData)) {
        case 0:
            return numbers_table(kernel(range_to_matrix(inputData)), false);
        case 1: {
            std::vector<std::string> names;
            row_matrix values;
            range_to_table(inputData, names, values);
            return named_square_table(title, names, kernel(values));
        }
        default:
            throw velquor::error("The first row must be all numbers or all strings");
    }
}

const char* const k_distance_name_message =
    "Input p is a number for the power of the Minkowski distance or a name of distance (\"Euclidean\", "
    "\"Manhattan\", or \"Chebyshev\")";

double distance_power(const CellMatrix& p) {
    if (p.RowsInStructure() > 1 || p.ColumnsInStructure() > 1) throw velquor::error("Input p must be in a cell");
    if (is_empty_argument(p)) return 2.0;
    const CellValue& cell = p(0, 0);
    if (cell.IsANumber()) {
        const double r = cell.NumericValue();
        if (!(r >= 1.0))
            throw velquor::error("Input p of the power of the Minkowski must be larger than or equal to 1");
        return r;
    }
    if (!cell.IsText()) throw velquor::error(k_distance_name_message);
    std::string name = cell_text(cell);
    for (char& ch : name) ch = ascii_toupper(ch);
    if (name == "EUCLIDEAN") return 2.0;
    if (name == "MANHATTAN") return 1.0;
    if (name == "CHEBYSHEV") return k_chebyshev_power;
    throw velquor::error(k_distance_name_message);
}

}  // namespace

CellMatrix matrix_cov(const CellMatrix& inputData) { return cov_or_corr(inputData, covariance_matrix, "Cov"); }

CellMatrix matrix_corr(const CellMatrix& inputData) { return cov_or_corr(inputData, correlation_matrix, "Corr"); }

CellMatrix matrix_distance(const CellMatrix& inputData, const CellMatrix& p) {
    if (is_empty_argument(inputData)) throw velquor::error("Input data is empty");
    const bool header = !inputData(0, 0).IsANumber();
    row_matrix data;
    if (header) {
        std::vector<std::string> names;
        range_to_table(inputData, names, data);
    } else {
        data = range_to_matrix(inputData);
    }
    return numbers_table(distance_matrix(data, distance_power(p)), header);
}

VELQUOR_FUNCTION(matrix_cov, " Computes the covariance matrix ", range("inputData", k_data_help))
VELQUOR_FUNCTION(matrix_corr, " Computes the correlation matrix ", range("inputData", k_data_help))
VELQUOR_FUNCTION(matrix_distance, " Computes the distance matrix given a data table ", range("inputData", k_data_help),
                 range("p", " Optional: The power of the Minkowski distance or the name of distance (\"Euclidean\", "
                            "\"Manhattan\", or \"Chebyshev\"). Default: p = 2 for Euclidean distance "))

}  // namespace velquor
