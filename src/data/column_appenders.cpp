/*
 * Copies a delimited file into a new one with extra columns on the right. The two public functions
 * each build a small callback that writes the new fields of data line k. They pass it, with the
 * new column names and the expected record count, to append_columns, which reads the input line by
 * line through line_reader and writes through a replacing_output. The header line gets the new
 * names, and every later line gets the callback's fields. The output is committed before the line
 * count is compared, so a count mismatch throws after the file is already in place.
 */
#include "data/column_appenders.h"

#include "core/text_numbers.h"
#include "core/error.h"
#include "data/line_reader.h"
#include "data/output_file.h"

namespace velquor {

namespace {

// Each caller supplies its own texts, so that the shared loop's errors name the right function and
// file.
struct appender_messages {
    std::string cannot_open_input, cannot_open_output, failed;
};

// Streams the input to the output; cells(k, out) writes the new fields of data line k (each
// with its delimiter). Returns the number of data lines.
template <typename Cells>
void append_columns(const std::string& input_path, char delimiter, const std::vector<std::string>& names,
                    std::size_t records, const std::string& output_path, const appender_messages& messages,
                    Cells&& cells) {
    // Checked before either file is opened, since the input is still being read while the output
    // is written.
    if (same_file(input_path, output_path)) throw velquor::error("input file and output file must be different");
    line_reader reader;
    if (!reader.open(input_path)) throw velquor::error(messages.cannot_open_input);
    replacing_output out;
    if (!out.open(output_path)) throw velquor::error(messages.cannot_open_output);
    std::string_view line;
    std::size_t data_lines = 0;
    bool header = true;
    while (reader.read_line(line)) {
        // The last line of a file may lack its '\n'; stripping it from every line lets this loop
        // place all line ends itself.
        if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
        if (header) {
            out.write(line);
            // The header always ends with '\n', even when no data line follows.
            for (const std::string& name : names) {
                out.write(delimiter);
                out.write(name);
            }
            out.write('\n');
            header = false;
            continue;
        }
        // A line end separates data lines, so the last one has none.
        if (data_lines > 0) out.write('\n');
        out.write(line);
        // k counts data lines from 0; the header line is not counted.
        cells(data_lines, out);
        ++data_lines;
    }
    reader.close();
    out.commit();
    // The count is expected to equal the records the caller has values for.
    if (data_lines != records) throw velquor::error(messages.failed);
}

}  // namespace

void append_vector(const std::string& input_path, char delimiter, const std::string& name,
                   const std::vector<double>& values, const std::vector<bool>& flags,
                   const std::string& output_path) {
    // The expected record count comes from flags, not from values.
    const std::size_t n = flags.size();
    appender_messages messages{"Error: cannot open input file " + input_path,
                               "Error: cannot open output file " + output_path,
                               "append_vector to file " + output_path + " failed!"};
    append_columns(input_path, delimiter, {name}, n, output_path, messages, [&](std::size_t k, replacing_output& out) {
        out.write(delimiter);
        if (k < n && flags[k] && k < values.size()) out.write(double_to_string(values[k]));
        else out.write('.');
    });
}

void append_matrix(const std::string& input_path, char delimiter, const std::vector<std::string>& names,
                   const row_matrix& values, const std::string& output_path) {
    // Each data line gets exactly m fields. A row of values shorter than m is padded with ".", so
    // row {1, 2} with three names gives ",1,2,.".
    const std::size_t n = values.size(), m = names.size();
    appender_messages messages{"Error: cannot open file " + input_path, "Error: cannot open file " + output_path,
                               "append_matrix to file " + output_path + " failed!"};
    append_columns(input_path, delimiter, names, n, output_path, messages, [&](std::size_t k, replacing_output& out) {
        for (std::size_t j = 0; j < m; ++j) {
            out.write(delimiter);
            if (k < n && j < values[k].size()) out.write(double_to_string(values[k][j]));
            else out.write('.');
        }
    });
}

}  // namespace velquor
