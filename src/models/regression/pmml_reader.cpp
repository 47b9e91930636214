/*
 * Reads a linear regression's variable names and coefficients back from a PMML file through the
 * XML reader. required_child and required_number turn a missing element or attribute into an error
 * that names the file and the missing piece. read_linear_reg_pmml uses them to walk from the root
 * to RegressionModel, then to RegressionTable, then to each NumericPredictor in turn.
 */
#include "models/regression/pmml_reader.h"

#include "core/text_numbers.h"
#include "core/error.h"
#include "data/xml/xml_file.h"

namespace velquor {

namespace {

xml_node required_child(const xml_node& node, const char* name, const std::string& filename) {
    xml_node child = xml_child_by_name(node, name);
    if (child.is_empty()) throw velquor::error("The PMML file " + filename + " has no " + name + " element");
    return child;
}

double required_number(const xml_node& node, const char* element, const char* attribute,
                       const std::string& filename) {
    const auto value = xml_attribute_value(node, attribute);
    if (!value)
        throw velquor::error("The PMML file " + filename + " has a " + element + " without its " + attribute +
                             " attribute");
    return vq_atof(value->c_str());
}

}  // namespace

void read_linear_reg_pmml(linearRegResult& result, const std::string& filename) {
    const xml_node root = xml_open_file(filename, "PMML");
    const xml_node model = required_child(root, "RegressionModel", filename);
    const xml_node table = required_child(model, "RegressionTable", filename);
    // The predictors are counted first so both vectors can be sized up front, with one extra
    // estimate slot for the intercept at index p: two predictors give three estimates, the
    // intercept in [2].
    const std::size_t p = static_cast<std::size_t>(xml_child_count(table, "NumericPredictor"));
    std::vector<std::string> names(p);
    std::vector<double> estimates(p + 1, 0.0);
    estimates[p] = required_number(table, "RegressionTable", "intercept", filename);
    for (std::size_t j = 0; j < p; ++j) {
        const xml_node predictor = xml_nth_numeric_predictor(table, static_cast<int32_t>(j));
        const auto name = xml_attribute_value(predictor, "name");
        if (!name)
            throw velquor::error("The PMML file " + filename + " has a NumericPredictor without its name attribute");
        names[j] = *name;
        estimates[j] = required_number(predictor, "NumericPredictor", "coefficient", filename);
    }
    // The result is only written after every predictor has been read, so a throw part way leaves
    // it as it was.
    result.x_names = std::move(names);
    result.estimates = std::move(estimates);
}

}  // namespace velquor
