// model_score_from_file: a copy of a data file with the scores of every line appended.
#include "addin/frame.h"
#include "core/error.h"
#include "data/column_appenders.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/numeric_readers.h"
#include "data/output_file.h"
#include "models/scoring/model_scoring.h"
#include "models/scoring/scoring_functions.h"

namespace velquor {

// Reads every line of the input file with a flag for each line, scores all the rows with
// do_model_score, and has append_vector write the output file from the input file name, the scores
// and the flags.
CellMatrix model_score_from_file(const std::string& model, const std::string& infilename,
                                 const std::string& scoreName, const std::string& outfilename,
                                 const CellMatrix& delimiter) {
    // By identity, so that another spelling of the input never overwrites it.
    if (same_file(infilename, outfilename)) throw velquor::error("input file and output file must be different");
    // The delimiter is parsed only after the file check, so identical input and output files
    // report that error first.
    const char delim = parse_delimiter(delimiter);
    std::vector<std::string> names;
    row_matrix rows;
    std::vector<bool> flags;
    // flags is not read here; it goes unchanged to append_vector beside the scores.
    read_file_all_flagged(infilename, delim, names, rows, flags);
    std::vector<double> scores, targetValues;
    std::string modelType, targetKind;
    std::int32_t numParams = 0;
    // The model name is resolved inside do_model_score, after the whole input has been read.
    do_model_score(model, names, rows, scores, modelType, targetKind, numParams, targetValues);
    // scoreName is passed to append_vector as the name of the appended column.
    append_vector(infilename, delim, scoreName, scores, flags, outfilename);
    CellMatrix result(1, 1);
    // The reply is one cell that names the score and the output file.
    result(0, 0) = CellValue("The score " + scoreName + " has been appended in the file " + outfilename);
    return result;
}

// Registers the function and its argument help texts.
VELQUOR_FUNCTION(model_score_from_file, " Score a population given a model and a data file ",
                 text("model", " A model. It supports linear regression, partial least square regression, logistic "
                               "regression, classification and regression tree, logistic regression boosting tree, "
                               "least square regression boosting tree, and neural network "),
                 text("infilename", " Input data file name. The first line of the file is the header line with "
                                    "variable names "),
                 text("scoreName", " Score name "),
                 text("outfilename", " Output data file name. Output all fields in the input data file and append a "
                                     "column for scores "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the "
                                    "input is a string, its first character is used. Default: comma for "
                                    "comma-separated-value (.csv) file "));

}  // namespace velquor
