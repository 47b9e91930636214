// The worksheet functions woe_transform and woe_transform_from_file: the values of a table or
// a data file replaced by the values of their bins under a weight-of-evidence model of any of
// the four types.
#include "addin/frame.h"
#include "addin/arg_converters.h"
#include "addin/mixed_tables.h"
#include "addin/table_converters.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/column_appenders.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/output_file.h"
#include "models/woe/woe_transform_kernels.h"
#include "models/woe/woe_transform_readers.h"
#include "models/woe/woe_models.h"
#include "models/woe/woe_xcont_functions.h"

namespace velquor {

namespace {

// The four model types, told apart by the text of the handle before its first '-'.
enum class woe_kind { xcont_ybin, xcont_ycont, xcat_ybin, xcat_ycont };

// One model of either record kind; `kind` tells which record is filled.
struct woe_model {
    woe_kind kind;
    woeXcontResult xcont;
    woeXcatResult xcat;
    // Categorical kinds keep their data in xcat and the others in xcont; names() reads whichever
    // record is filled.
    bool categorical() const { return kind == woe_kind::xcat_ybin || kind == woe_kind::xcat_ycont; }
    const std::vector<std::string>& names() const { return categorical() ? xcat.xNames : xcont.xNames; }
};

// The type before the first "-" must be a weight-of-evidence type as written (case counts);
// the cache then finds the handle whatever its case.
woe_model select_model(const std::string& handle) {
    // When there is no '-', find returns npos and substr takes the whole handle as the type.
    const std::string type = handle.substr(0, handle.find('-'));
    const string_c key(handle);
    woe_model model{};
    if (type == "woeXcontYbinModel") {
        model.kind = woe_kind::xcont_ybin;
        model.xcont = string_to_woeXcontYbinModelHandle(key).getBody().get_result();
    } else if (type == "woeXcontYcontModel") {
        model.kind = woe_kind::xcont_ycont;
        model.xcont = string_to_woeXcontYcontModelHandle(key).getBody().get_result();
    } else if (type == "woeXcatYbinModel") {
        model.kind = woe_kind::xcat_ybin;
        model.xcat = string_to_woeXcatYbinModelHandle(key).getBody().get_result();
    } else if (type == "woeXcatYcontModel") {
        model.kind = woe_kind::xcat_ycont;
        model.xcat = string_to_woeXcatYcontModelHandle(key).getBody().get_result();
    } else {
        throw velquor::error("Invalid WOE model");
    }
    return model;
}

// Searches the names linearly by exact text, so the first predictor with that name wins; a name
// the model lacks fails the whole call.
std::size_t predictor_of(const woe_model& model, const std::string& name) {
    const std::vector<std::string>& names = model.names();
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return i;
    throw velquor::error("Input variable " + name + " cannot be found in WOE transformation");
}

// The input of either kind: numbers with present flags, or texts; one row per observation.
struct woe_input {
    std::vector<std::string> names;
    row_matrix numbers;
    bool_matrix present;
    string_matrix texts;
};

// Column j of the input transformed by predictor i of the model.
void transform_column(const woe_model& model, std::size_t i, const woe_input& input, std::size_t j,
                      std::vector<double>& output) {
    if (model.categorical()) {
        woe_transform_xcat_column(model.xcat.levels[i], model.xcat.binTables[i], model.kind == woe_kind::xcat_ybin,
                                  input.texts, j, output);
        return;
    }
    const std::size_t n = input.numbers.size();
    std::vector<double> values(n);
    std::vector<bool> present(n);
    for (std::size_t r = 0; r < n; ++r) {
        values[r] = input.numbers[r][j];
        present[r] = input.present[r][j];
    }
    const row_matrix& table = model.xcont.binTables[i];
    const double missing = model.xcont.missingValues[i];
    // A binary target maps each value to its bin's WOE; a continuous target maps it to the bin's
    // mean of y.
    if (model.kind == woe_kind::xcont_ybin) woe_transform_xcont_ybin(table, missing, values, present, output);
    else woe_transform_xcont_ycont(table, missing, values, present, output);
}

// Only one of the two tables is filled, depending on which reader the model's kind chose.
std::size_t observation_count(const woe_model& model, const woe_input& input) {
    return model.categorical() ? input.texts.size() : input.numbers.size();
}

}  // namespace

// Reads the range as texts for a categorical model, or as numbers with present flags otherwise.
// Every input column is matched to a predictor before anything is transformed, so an unknown name
// fails first. The result has a header row of 'w' plus each name, so columns age and city give the
// headers wage and wcity.
CellMatrix woe_transform(const std::string& woeModel, const CellMatrix& inputData) {
    const woe_model model = select_model(woeModel);
    woe_input input;
    if (model.categorical()) range_to_text_table(inputData, input.names, input.texts);
    else range_to_table_with_mask(inputData, input.names, input.numbers, input.present);

    // n counts observations in whichever table the kind filled; q is the number of input columns,
    // and each must name a model predictor.
    const std::size_t n = observation_count(model, input), q = input.names.size();
    std::vector<std::size_t> predictors(q);
    for (std::size_t j = 0; j < q; ++j) predictors[j] = predictor_of(model, input.names[j]);
    // One header row plus n observation rows, with one column per input column in input order.
    CellMatrix result(n + 1, q);
    std::vector<double> column;
    for (std::size_t j = 0; j < q; ++j) {
        transform_column(model, predictors[j], input, j, column);
        result(0, j) = "w" + input.names[j];
        for (std::size_t r = 0; r < n; ++r) result(r + 1, j) = column[r];
    }
    return result;
}

CellMatrix woe_transform_from_file(const std::string& woeModel, const CellMatrix& xNames,
                                   const std::string& infilename, const std::string& outfilename,
                                   const CellMatrix& delimiter) {
    // By identity as well as by text: "./a.csv" for "a.csv" would truncate the input being read.
    if (infilename == outfilename || same_file(infilename, outfilename))
        throw velquor::error("input file and output file must be different");
    // The model is resolved before the file is read, so a bad handle fails without reading any
    // data.
    const woe_model model = select_model(woeModel);
    const char separator = parse_delimiter(delimiter);
    woe_input input;
    // An empty name argument means every variable in the file's header is transformed.
    const bool all = is_empty_argument(xNames);
    if (model.categorical()) {
        if (all) load_all_x_text_from_file(infilename, separator, input.names, input.texts);
        else load_x_text_from_file(infilename, separator, xNames, input.names, input.texts);
    } else {
        if (all) load_all_x_masked_from_file(infilename, separator, input.names, input.numbers, input.present);
        else load_x_masked_from_file(infilename, separator, xNames, input.names, input.numbers, input.present);
    }

    const std::size_t n = observation_count(model, input), q = input.names.size();
    std::vector<std::size_t> predictors(q);
    for (std::size_t j = 0; j < q; ++j) predictors[j] = predictor_of(model, input.names[j]);
    std::vector<std::string> output_names(q);
    // Filled one column at a time: each transformed column j is scattered into the rows of this n
    // by q table.
    row_matrix table(n, std::vector<double>(q));
    std::vector<double> column;
    for (std::size_t j = 0; j < q; ++j) {
        transform_column(model, predictors[j], input, j, column);
        output_names[j] = "w" + input.names[j];
        for (std::size_t r = 0; r < n; ++r) table[r][j] = column[r];
    }
    // The 'w'-prefixed columns are handed, with the input file name, to append_matrix, which
    // produces outfilename; the caller gets only a one-cell message.
    append_matrix(infilename, separator, output_names, table, outfilename);
    CellMatrix result(1, 1);
    result(0, 0) = "woe is sucessfully saved to " + outfilename;
    return result;
}

// Registers both functions as worksheet functions, with their argument names and help texts.
VELQUOR_FUNCTION(woe_transform, " Weight of evidence (WOE) transformtion given a WOE model ",
                 text("woeModel", " WOE model "),
                 range("inputData", " Input data with headers in the first row "))

VELQUOR_FUNCTION(woe_transform_from_file, " Weight of evidence (WOE) transformtion given a WOE model and a data file ",
                 text("woeModel", " A WOE model "), range("xNames", woe_help::xNames),
                 text("infilename", " Input file name. The first line of the file is the header line with variable names "),
                 text("outfilename", " Output file name "),
                 range("delimiter", woe_help::delimiter))

}  // namespace velquor
