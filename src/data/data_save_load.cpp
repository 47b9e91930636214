// data_save and data_load: a table between a range and a data file.
#include "addin/arg_converters.h"
#include "addin/cell_values.h"
#include "addin/frame.h"
#include "addin/vector_converters.h"
#include "core/error.h"
#include "data/data_functions.h"
#include "data/delimited_file.h"
#include "data/file_arguments.h"
#include "data/output_file.h"
#include "data/text_readers.h"

namespace velquor {

CellMatrix data_save(const CellMatrix& inputData, const std::string& filename, const CellMatrix& delimiter) {
    // Every argument is checked before the file is touched, and the file is replaced only
    // once completely written, so a failed call never empties an existing file.
    const char d = parse_delimiter(delimiter);
    // The file is opened only after the delimiter has been parsed.
    replacing_output out;
    if (!out.open(filename)) throw velquor::error("Error: open file " + filename + " failed!");
    const std::size_t rows = inputData.RowsInStructure(), columns = inputData.ColumnsInStructure();
    for (std::size_t i = 0; i < rows; ++i) {
        // Rows are separated by '\n' with none after the last, and fields within a row by the
        // delimiter, so a 2 by 2 range gives "a,b\nc,d".
        if (i > 0) out.write('\n');
        for (std::size_t j = 0; j < columns; ++j) {
            if (j > 0) out.write(d);
            // Each cell is written as cell_to_string renders it; no quoting is added, so a text
            // holding the delimiter splits into extra fields when read back.
            out.write(cell_to_string(inputData(i, j)));
        }
    }
    out.commit();
    CellMatrix result(1, 1);
    result(0, 0) = "Data is saved to " + filename;
    return result;
}

namespace {

// A number when the whole text reads as one, else the text.
CellValue loaded_cell(const std::string& text) {
    // is_number_string wants the whole text to be one decimal number, with only leading white
    // space allowed. So " 3" becomes 3.0, while "3a", "inf" and "1e400" stay text.
    if (is_number_string(text)) return CellValue(vq_atof(text.c_str()));
    return CellValue(text);
}

}  // namespace

CellMatrix data_load(const std::string& filename, const CellMatrix& varNames, const CellMatrix& numRecords,
                     const CellMatrix& delimiter) {
    const char d = parse_delimiter(delimiter);
    std::vector<std::string> names;
    // A single cell has one column and takes the column path; a block of several rows and columns
    // is refused.
    if (!is_empty_argument(varNames)) {
        if (varNames.ColumnsInStructure() == 1) column_to_string_vector(varNames, 0, names);
        else if (varNames.RowsInStructure() == 1) row_to_string_vector(varNames, 0, names);
        else throw velquor::error("variable names must be in one row or one column");
    }
    // The int maximum stands as the cap when arg_to_int leaves records unchanged.
    int records = 2147483647;
    const std::string records_message = "Input numRecords must be a positive integer";
    arg_to_int(numRecords, records, records_message);
    // Zero and negative counts are refused with the same message as a non-integer.
    if (records < 1) throw velquor::error(records_message);

    string_matrix rows;
    // names goes in as the requested variables, which may be empty. It is checked afterwards, so
    // an empty list there means the file gave no header names.
    read_file_text_rows(filename, d, names, rows, records);
    if (names.empty()) throw velquor::error(no_header_message(filename));
    // One header row plus one row per record read. Each row of rows is indexed up to names.size()
    // fields.
    CellMatrix result(rows.size() + 1, names.size());
    // Header names pass through loaded_cell too, so a name such as "2020" is returned as a number.
    for (std::size_t j = 0; j < names.size(); ++j) result(0, j) = loaded_cell(names[j]);
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < names.size(); ++j) result(i + 1, j) = loaded_cell(rows[i][j]);
    return result;
}

VELQUOR_FUNCTION(data_save, " Saves a data table into a file ",
                 range("inputData", " Input data "),
                 text("filename", " The file name the data saved to "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the input is a string, its first character is used. Default: comma for comma-separated-value (.csv) file "))

VELQUOR_FUNCTION(data_load, " Loads a data table from a file ",
                 text("filename", " The file name the data table loaded from. The first line of the file is the header line with variable names "),
                 range("varNames", " Optional: variable names to be loaded from the file. Default: load all variables when missing "),
                 range("numRecords", " Optional: number of records to be loaded from the file. Default: load all records when missing "),
                 range("delimiter", " Optional: one character delimiter. 't' for a tab and 's' for a space. If the input is a string, its first character is used. Default: comma for comma-separated-value (.csv) file "))

}  // namespace velquor
