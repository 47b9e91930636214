// The worksheet functions svm and svm_from_file: their readers, then the one core do_svm.
#include "addin/frame.h"
#include "core/error.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "models/classifiers/svm/svm_builder.h"
#include "models/eval/xyw_inputs.h"

namespace velquor {

// Reads x and y from worksheet ranges with an empty CellMatrix as the weight range. The weights
// that read_xyw_inputs gives for it go on to do_svm, which ignores d.w_name.
CellMatrix svm(const CellMatrix& directory, const CellMatrix& x, const CellMatrix& y, const CellMatrix& svmType,
               const CellMatrix& kernelType, const CellMatrix& C, const CellMatrix& epsilon, const CellMatrix& degree,
               const CellMatrix& gamma, const CellMatrix& coef0, const CellMatrix& seed, const CellMatrix& doScaling) {
    const xyw_inputs d = read_xyw_inputs(x, y, CellMatrix());
    // Empty x is refused here, before any argument checks in do_svm.
    if (d.x.empty()) throw velquor::error("Input data x is empty");
    CellMatrix result;
    do_svm(directory, d.x_names, d.x, d.y_name, d.y, d.w_name, d.w, svmType, kernelType, C, epsilon, degree, gamma,
           coef0, seed, doScaling, result);
    return result;
}

CellMatrix svm_from_file(const CellMatrix& directory, const std::string& filename, const CellMatrix& xNames,
                         const CellMatrix& yName, const CellMatrix& svmType, const CellMatrix& kernelType,
                         const CellMatrix& C, const CellMatrix& epsilon, const CellMatrix& degree,
                         const CellMatrix& gamma, const CellMatrix& coef0, const CellMatrix& seed,
                         const CellMatrix& doScaling, const CellMatrix& delimiter) {
    // parse_delimiter turns the delimiter range into one character, and this happens before the
    // file is opened. The help text below gives 't' for a tab, 's' for a space and a comma by
    // default.
    const char separator = parse_delimiter(delimiter);
    // As in svm, an empty CellMatrix is passed as the weight-name range.
    const xyw_inputs d = load_xyw_inputs(filename, separator, xNames, yName, CellMatrix());
    CellMatrix result;
    do_svm(directory, d.x_names, d.x, d.y_name, d.y, d.w_name, d.w, svmType, kernelType, C, epsilon, degree, gamma,
           coef0, seed, doScaling, result);
    return result;
}

namespace svm_help {
// These help texts are shared by both registrations below, so a change to one text shows in both
// functions.
const char* const directory = " Working directory for temporary files ";
const char* const svmType = " SVM type: SVC or SVR. SVC for classification problem, SVR for regression problem ";
const char* const kernelType = " Kernel type: LINEAR, POLYNOMIAL, RBF, or SIGMOID ";
// Each default stated in these texts matches the starting value in do_svm: C 1, epsilon 0.1,
// degree 3, gamma one over the number of variables, coef0 0, seed 100 and doScaling 1. Changing
// one side needs the other changed too.
const char* const C = " Optional: Penalty parameter C in objective function. Default: 1 ";
const char* const epsilon = " Optional: Epsilon in epsilon-SVR model. Default: 0.1 ";
const char* const degree = " Optional: Degree in kernel function for POLYNOMIAL. Default: 3 ";
const char* const gamma =
    " Optional: Gamma in kernel function for POLYNOMIAL/RBF/SIGMOID. Default: 1 / number of variables ";
const char* const coef0 = " Optional: Coefficient 0 in kermel function for POLYNOMIAL/SIGMOID. Default: 0 ";
const char* const seed = " Optional: Seed for generating random numbers. Default: 100 ";
const char* const doScaling = " Optional: An indicator (1 or 0) to do automatic scaling of the input data. 1 for "
                              "yes, 0 for no. Default: 1 (yes) ";
}  // namespace svm_help

// The registered arguments follow the C++ parameter order of svm one for one. In the registration
// of svm_from_file, filename is registered as text, matching its std::string parameter, while the
// rest are ranges.
VELQUOR_FUNCTION(svm, " Builds a support vector machine (SVM) model given a data table ",
                 range("directory", svm_help::directory),
                 range("x", " Input data of independent variables with headers in the first row "),
                 range("y", " Input data of dependent variable with header in the first row "),
                 range("svmType", svm_help::svmType), range("kernelType", svm_help::kernelType),
                 range("C", svm_help::C), range("epsilon", svm_help::epsilon), range("degree", svm_help::degree),
                 range("gamma", svm_help::gamma), range("coef0", svm_help::coef0), range("seed", svm_help::seed),
                 range("doScaling", svm_help::doScaling))

VELQUOR_FUNCTION(svm_from_file, " Builds a support vector machine (SVM) model given a data file ",
                 range("directory", svm_help::directory),
                 text("filename", " Input data file name. The first line of the file is the header line with "
                                  "variable names "),
                 range("xNames", " Independent variable names in one row or one column "),
                 range("yName", " Dependent variable name "), range("svmType", svm_help::svmType),
                 range("kernelType", svm_help::kernelType), range("C", svm_help::C),
                 range("epsilon", svm_help::epsilon), range("degree", svm_help::degree),
                 range("gamma", svm_help::gamma), range("coef0", svm_help::coef0), range("seed", svm_help::seed),
                 range("doScaling", svm_help::doScaling),
                 range("delimiter", " Optional: One character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "))

}  // namespace velquor
