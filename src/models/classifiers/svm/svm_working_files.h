// The working files of the support vector machine: libsvm data files written from tables, and
// the files a build or a scoring makes in the user's directory, which go when it is done with
// them, all but the model file.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "core/row_matrix.h"

namespace velquor {

// The local time as "%m%d%Y%H%M%S".
std::string svm_time_stamp();

// The working files of one call, each created by it. A file not kept is removed when the set
// goes, whether the call succeeded or threw: the data and prediction files are copies of the
// user's data or predictions that nothing reads again, and a workbook that recalculates would
// otherwise leave a pair at each recalculation. A file that cannot be removed stays; no error
// leaves the destructor.
class svm_working_files {
public:
    svm_working_files() = default;
    svm_working_files(svm_working_files&& other) noexcept;
    svm_working_files(const svm_working_files&) = delete;
    svm_working_files& operator=(const svm_working_files&) = delete;
    // Removes this set's files not kept, then takes the other's.
    svm_working_files& operator=(svm_working_files&& other) noexcept;
    ~svm_working_files();

    const std::string& operator[](std::size_t k) const { return files_.at(k).path; }
    // The k-th file stays when the set goes (libsvm's model file).
    void keep(std::size_t k) { files_.at(k).kept = true; }

private:
    struct file {
        std::string path;
        bool kept = false;
    };
    std::vector<file> files_;

    void remove_not_kept() noexcept;
    friend svm_working_files create_svm_working_files(const std::string&, const std::string&,
                                                      const std::vector<std::string>&);
};

// Creates, each exclusively (a name already taken, by a file or by a link, is never opened),
// one empty file per prefix in the directory: prefix + stamp + ".txt", or prefix + stamp + "_k"
// + ".txt" with the first k from 1 on for which every one of the names is free. So two runs in
// one second never share a file. Holds the paths in the order of the prefixes, each in the
// form given to the front ends (see front_end_path); none is kept yet. A file that cannot be
// created throws "Error: open file " + path + " failed!", and the files made before it go.
svm_working_files create_svm_working_files(const std::string& directory, const std::string& stamp,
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
