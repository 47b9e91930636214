// The report of LDA and QDA: class statistics, covariances, discriminant functions, the
// training confusion matrix and the misclassification rates.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"
#include "models/classifiers/discriminant_records.h"
#include "platform/xlw/CellMatrix.h"

namespace velquor {

struct discriminant_report_data {
    bool quadratic = false;
    std::string handle;
    std::string class_name;
    std::size_t num_rows = 0;
    std::vector<int> counts;
    row_matrix means;
    std::vector<row_matrix> covariances;
    row_matrix pooled;
    std::vector<std::string> actual;     // the class value of each training row
    std::vector<std::string> predicted;  // the predicted label of each training row
};

// result: the fitted record (names, labels, coefficients, constants, priors).
void write_discriminant_report(const discriminant_report_data& d, const ldaResult& result, CellMatrix& out);

}  // namespace velquor
