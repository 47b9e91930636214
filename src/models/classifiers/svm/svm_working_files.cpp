/*
 * Manages the files an SVM run makes in the user's directory. create_svm_working_files claims a
 * whole set of names exclusively, retrying with numbered suffixes whenever any of them is taken.
 * It returns a move-only svm_working_files whose destructor and move assignment remove every file
 * not marked kept. write_libsvm_data_file fills a data file in libsvm's index:value text format
 * through a buffer. scale_columns applies stored means and deviations to a table column by column.
 */
#include "models/classifiers/svm/svm_working_files.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <utility>

#include "core/text_numbers.h"
#include "core/error.h"
#include "core/file_names.h"

namespace velquor {

namespace {

std::string open_failed(const std::string& path) { return "Error: open file " + path + " failed!"; }

// True when this call created the file; false when the name is taken; throws otherwise.
bool create_exclusively(const std::string& path) {
    // Any failure other than EEXIST, such as ENOENT for a missing directory, throws instead of
    // retrying under another name.
    if (std::FILE* file = create_new_file(path)) {
        std::fclose(file);
        return true;
    }
    if (errno == EEXIST) return false;
    throw velquor::error(open_failed(path));
}

// Suffixes tried before giving up: far more than runs in one second.
constexpr int max_suffix = 100000;

// 16 significant digits in the general format, as %.16g would give; to_chars ignores the locale,
// so the decimal separator is always '.'.
void append_g16(std::string& out, double value) {
    char text[40];
    const auto r = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 16);
    out.append(text, r.ptr);
}

}  // namespace

// Month, day, four-digit year, hour, minute and second come to 14 digits, well inside the 32-byte
// buffer.
std::string svm_time_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    // The Windows and POSIX reentrant forms take their arguments in opposite order; both fill the
    // caller's tm rather than a shared one.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    std::strftime(text, sizeof text, "%m%d%Y%H%M%S", &local);
    return text;
}

// A name such as "-x.txt" would be read by a front end as an option; "./-x.txt" names the same
// file.
std::string front_end_path(const std::string& path) { return !path.empty() && path[0] == '-' ? "./" + path : path; }

// exchange leaves the source empty, so its destructor finds nothing to remove among files that now
// belong here.
svm_working_files::svm_working_files(svm_working_files&& other) noexcept
    : files_(std::exchange(other.files_, {})) {}

svm_working_files& svm_working_files::operator=(svm_working_files&& other) noexcept {
    if (this != &other) {
        // This set's own unkept files go first; once files_ is overwritten, nothing would remove
        // them.
        remove_not_kept();
        files_ = std::exchange(other.files_, {});
    }
    return *this;
}

svm_working_files::~svm_working_files() { remove_not_kept(); }

void svm_working_files::remove_not_kept() noexcept {
    for (const file& f : files_) {
        if (f.kept) continue;
        try {
            remove_file(native_file_name(f.path));
        } catch (...) {
            // Left in place: a file that stays is better than an error from a destructor.
        }
    }
}

svm_working_files create_svm_working_files(const std::string& directory, const std::string& stamp,
                                           const std::vector<std::string>& prefixes) {
    // k = 0 uses the bare stamp; later tries append "_k", giving names such as stamp_1.txt and
    // stamp_2.txt.
    for (int k = 0; k < max_suffix; ++k) {
        const std::string tail = (k == 0 ? stamp : stamp + "_" + std::to_string(k)) + ".txt";
        // Room for every path before the first file is made: holding a made file never allocates.
        svm_working_files made;
        made.files_.reserve(prefixes.size());
        bool taken = false;
        for (const std::string& prefix : prefixes) {
            std::string path = front_end_path(file_name_in_folder(directory, prefix + tail));
            taken = !create_exclusively(path);
            if (taken) break;
            made.files_.push_back({std::move(path), false});
        }
        // When a name in the set is taken, made is destroyed at the end of this iteration and
        // removes the files already created for this suffix, so the next suffix starts clean.
        if (!taken) return made;
    }
    // Reached only after every suffix has failed; the message names the first prefix with the bare
    // stamp.
    throw velquor::error(open_failed(front_end_path(file_name_in_folder(directory, prefixes.at(0) + stamp + ".txt"))));
}

void write_libsvm_data_file(const row_matrix& rows, const std::vector<double>& labels, const std::string& kind,
                            const std::string& filename) {
    // Binary mode writes each '\n' unchanged on every platform, as libsvm reads it.
    std::FILE* file = open_file(filename, "wb");
    if (!file) throw velquor::error(open_failed(filename));
    std::string buffer;
    try {
        if (kind != "BIN" && kind != "CONT") throw velquor::error("Only BIN and CONT of y support");
        // Labels beyond the row count are ignored.
        if (labels.size() < rows.size()) throw velquor::error("Data matrix is not conformable");
        const bool binary = kind == "BIN";
        constexpr std::size_t flush_at = std::size_t(1) << 20;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (binary)
                buffer += std::to_string(checked_int(labels[i], "Only BIN and CONT of y support"));
            else
                append_g16(buffer, labels[i]);
            // Columns are numbered from 1, and every column is written, zeros included: label 1
            // with row {0.5, 0} gives "1 1:0.5 2:0".
            for (std::size_t j = 0; j < rows[i].size(); ++j) {
                buffer += ' ';
                buffer += std::to_string(j + 1);
                buffer += ':';
                append_g16(buffer, rows[i][j]);
            }
            buffer += '\n';
            // Flushing in blocks of about 1 MiB bounds memory on large tables; a failed fwrite
            // shows up in ferror below.
            if (buffer.size() >= flush_at) {
                std::fwrite(buffer.data(), 1, buffer.size(), file);
                buffer.clear();
            }
        }
        std::fwrite(buffer.data(), 1, buffer.size(), file);
    } catch (...) {
        // The file is closed before the error propagates, so no handle stays open.
        std::fclose(file);
        throw;
    }
    // ferror has to be read before fclose; a failing fclose, such as a failed final flush, also
    // counts as a write error.
    const bool written = !std::ferror(file);
    if (std::fclose(file) != 0 || !written) throw velquor::error("Error: cannot write file " + filename);
}

void scale_columns(row_matrix& m, const std::vector<double>& means, const std::vector<double>& deviations) {
    // An empty table has no first row to size from, so the lengths are not checked.
    if (m.empty()) return;
    const std::size_t p = m[0].size();
    // Only the first row's length p is checked. A shorter row is scaled as far as it goes, and a
    // longer one keeps its extra columns unscaled. Example: mean 2, deviation 4, value 10 becomes
    // 2.
    if (means.size() < p || deviations.size() < p) throw velquor::error("Data matrix is not conformable");
    for (auto& row : m)
        for (std::size_t j = 0; j < p && j < row.size(); ++j) row[j] = (row[j] - means[j]) / deviations[j];
}

}  // namespace velquor
