/*
 * Writes the scoring code of the regression models. Coefficient models become one yhat sum, which
 * logistic models wrap in the logistic function. A linear model asked for "XML" goes to the PMML
 * writer instead. Piecewise models become one if/else transformation per variable into a new
 * variable named w plus the original name. Names pass check_code_name and the sizes are checked
 * before any output, so a failure writes nothing.
 */
#include "models/regression/regression_scoring_code.h"

#include <algorithm>
#include <string>

#include "core/error.h"
#include "models/regression/piecewise_reg.h"
#include "models/regression/regression_records.h"
#include "models/scoring/code_name_check.h"
#include "models/regression/pmml_writer.h"

namespace velquor {

namespace {

void check_names(const std::vector<std::string>& names) {
    for (const std::string& name : names) check_code_name(name);
}

void write_linear_form(const char* what, const std::string& language, const std::vector<std::string>& names,
                       const std::vector<double>& estimates, bool logistic, std::ostream& out) {
    check_names(names);
    if (estimates.size() != names.size() + 1)
        throw velquor::error("The model's coefficients do not match its variables");
    // The width is the longest name, at least 1, so shorter names are padded and the coefficients
    // line up: "x" beside "age" gets two spaces.
    std::size_t width = 1;
    for (const std::string& name : names) width = std::max(width, name.size());
    // Coefficients print with 16 significant digits, and the setting stays on the stream
    // afterwards.
    out.precision(16);
    // Apart from this header line, the body is the same for every language, and any language other
    // than "SAS" is labelled C.
    out << "/* " << what << " model scoring code in " << (language == "SAS" ? "SAS" : "C") << " */\n\n";
    // The intercept is written first although it is stored last.
    out << "yhat = " << estimates.back() << '\n';
    for (std::size_t i = 0; i < names.size(); ++i)
        out << "\t+ " << names[i] << std::string(width - names[i].size(), ' ') << " * (" << estimates[i] << ")\n";
    out << ";\n";
    // For logistic models, a second statement turns the linear predictor into a probability.
    if (logistic) out << "yhat = 1 / (1 + exp(-yhat));\n";
}

}  // namespace

void write_linear_reg_scoring_code(const std::string& language, const std::vector<std::string>& names,
                                   const std::vector<double>& estimates, std::ostream& out) {
    // Only "XML" switches to PMML; every other language gets the plain linear form.
    if (language == "XML") write_linear_reg_pmml(names, estimates, out);
    else write_linear_form("Linear regression", language, names, estimates, false, out);
}

void write_pls_reg_scoring_code(const std::string& language, const std::vector<std::string>& names,
                                const std::vector<double>& estimates, std::ostream& out) {
    write_linear_form("Partial least square regression", language, names, estimates, false, out);
}

void write_poly_reg_scoring_code(const std::string& language, const std::vector<std::string>& names,
                                 const std::vector<double>& estimates, std::ostream& out) {
    write_linear_form("Polynomial regression", language, names, estimates, false, out);
}

void write_logistic_reg_scoring_code(const std::string& language, const std::vector<std::string>& names,
                                     const std::vector<double>& estimates, std::ostream& out) {
    write_linear_form("Logistic regression", language, names, estimates, true, out);
}

void write_piecewise_reg_scoring_code(const std::string& language, const std::vector<std::string>& names,
                                      const row_matrix& segments, std::ostream& out) {
    check_names(names);
    // There may be fewer segments than names, in which case the trailing names get no code; more
    // segments than names fail.
    if (segments.size() > names.size()) throw velquor::error("The model's segments do not match its variables");
    for (std::size_t i = 0; i < segments.size(); ++i) {
        if (segments[i].size() < piecewise_columns)
            throw velquor::error("The model's segments do not match its variables");
        // A variable without a split has no lines: writing them would put "nan" into the code.
        if (!piecewise_segment_defined(segments[i]))
            throw velquor::error(std::string("Variable ") + names[i] +
                                 " has no split in the piecewise model: its scoring code cannot be written");
    }
    // C gets a bare space where SAS gets " then ", giving "if (x <= c) wx = ..." against "if (x <=
    // c) then wx = ...".
    const char* then = language == "C" ? " " : " then ";
    out.precision(16);
    out << "/* Piecewise linear regression transformation scoring code in " << (language == "SAS" ? "SAS" : "C")
        << " */\n\n";
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const std::string& x = names[i];
        const auto& s = segments[i];
        out << "/* " << x << " */\n";
        out << "if (" << x << " <= " << s[piecewise_intersect] << ")" << then << 'w' << x << " = "
            << s[piecewise_intercept_1] << " + (" << s[piecewise_slope_1] << ") * " << x << ";\n";
        out << "else w" << x << " = " << s[piecewise_intercept_2] << " + (" << s[piecewise_slope_2] << ") * " << x
            << ";\n\n";
    }
}

}  // namespace velquor
