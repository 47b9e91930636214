// Fitted linear and quadratic discriminant analyses: the result records and the cached model
// classes that hold them. A model never changes and hands out copies of its record.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "addin/model_cache.h"
#include "core/row_matrix.h"

namespace velquor {

struct ldaResult {
    std::vector<std::string> variable_names;  // p predictors, in training column order
    std::vector<std::string> class_labels;    // K labels, ascending byte order
    row_matrix coefficients;                  // K x p
    std::vector<double> constants;            // K
    std::vector<double> priors;               // K
};

struct qdaResult : ldaResult {
    std::vector<row_matrix> quadratic_matrices;  // K pseudo-inverses (p x p) of the class covariances
};

template <typename Record>
class discriminant_model_c : public base_c {
public:
    explicit discriminant_model_c(Record result) : m_result(std::move(result)) {}
    Record get_result() const { return m_result; }

private:
    Record m_result;
};

class ldaModel : public discriminant_model_c<ldaResult> {
    using discriminant_model_c::discriminant_model_c;
};
class qdaModel : public discriminant_model_c<qdaResult> {
    using discriminant_model_c::discriminant_model_c;
};

VELQUOR_DECLARE_MODEL_CACHE(ldaModel)
VELQUOR_DECLARE_MODEL_CACHE(qdaModel)

}  // namespace velquor
