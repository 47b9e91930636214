// The working files of the support vector machine: libsvm data files written from tables, and
// the names under which a build or a scoring keeps its files in the user's directory.
#pragma once

#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// The local time as "%m%d%Y%H%M%S".
std::string svm_time_stamp();

// Creates, each exclusively (a name already taken, by a file or by a link, is never opened),
// one empty file per prefix in the directory: prefix + stamp + ".txt", or prefix + stamp + "_k"
// + ".txt" with the first k from 1 on for which every one of the names is free. So two runs in
// one second never share a file. Returns the paths in the order of the prefixes, each in the
// form given to the front ends (see front_end_path). A file that cannot be created throws
// "Error: open file " + path + " failed!".
std::vector<std::string> create_svm_working_files(const std::string& directory, const std::string& stamp,
                                                  const std::vector<std::string>& prefixes);

// A path that the front ends cannot take for an option: one beginning with '-' gets "./".
std::string front_end_path(const std::string& path);

// One line per row: the label (kind "BIN": truncated to an integer; "CONT": %.16g), then
// " j:value" (%.16g) for every column j from 1. Opens the file first ("Error: open file " +
// name + " failed!"), then refuses another kind ("Only BIN and CONT of y support"). A failed
// write throws "Error: cannot write file " + name.
void write_libsvm_data_file(const row_matrix& rows, const std::vector<double>& labels, const std::string& kind,
                            const std::string& filename);

// Every element becomes (value - means[j]) / deviations[j], j over the first row's length.
void scale_columns(row_matrix& m, const std::vector<double>& means, const std::vector<double>& deviations);

}  // namespace velquor
