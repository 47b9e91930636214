/*
 * Implements the host's system layer for POSIX: command-line words, paths, environment, dynamic
 * libraries, descriptor writes, large allocations and file replacement. Paths stay as bytes, so
 * native_path and utf8_path convert nothing and binary_mode does nothing. replace_file builds on
 * write_all: a target that is not a regular file is written in place, and any other target is
 * written to a temporary beside it that is then renamed over it. Failures throw std::runtime_error
 * or std::bad_alloc, except that write_all and close_descriptor return false and load_library
 * returns null with the reason in why.
 */
#include "system.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <stdexcept>

namespace velquor::host::system {

// argv[0] is the program and is skipped; with argc of 1 the range is empty.
std::vector<std::string> command_words(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }

void binary_mode(int) {}

std::filesystem::path native_path(const std::string& utf8) { return std::filesystem::path(utf8); }

std::string utf8_path(const std::filesystem::path& path) { return path.string(); }

std::string full_path(const std::string& path) {
    // With a null buffer realpath allocates the result, freed below; a path that cannot be
    // resolved, such as one that does not exist, comes back unchanged.
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string full(resolved);
    free(resolved);
    return full;
}

std::filesystem::path program_file() {
    std::error_code ec;
    // When the link cannot be read, ec takes the error and the result is an empty path.
    return std::filesystem::read_symlink("/proc/self/exe", ec);
}

std::string environment(const char* name) {
    const char* value = getenv(name);
    // An unset variable and an empty one both give "".
    return value ? value : "";
}

void set_environment(const char* name, const char* value) { setenv(name, value, 1); }

void* load_library(const std::string& path, std::string& why) {
    // RTLD_NOW resolves every symbol at load, so a missing one fails here rather than at its first
    // call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* text = dlerror();
        why = text ? text : "unknown reason";
    }
    return library;
}

void* library_symbol(void* library, const char* name) { return dlsym(library, name); }

void unload_library(void* library) { dlclose(library); }

// A null name gives a handle to the executable itself, through which library_symbol finds the
// symbols it exports.
void* program_library() { return dlopen(nullptr, RTLD_NOW); }

bool write_all(int fd, const char* data, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // A write of zero bytes counts as failure, so the loop cannot spin forever.
        if (n <= 0) return false;
        // Partial writes advance the offset: for size 10, a first write of 4 leaves the next call
        // writing 6 bytes from offset 4.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// EBADF counts as success: a descriptor that is already closed is not an error here.
bool close_descriptor(int fd) { return ::close(fd) == 0 || errno == EBADF; }

const char* null_device() { return "/dev/null"; }

void* allocate_large_block(std::size_t bytes) {
    // 2 << 20 is 2097152 bytes, the 2 MiB huge page.
    constexpr std::size_t huge_page = std::size_t(2) << 20;
    if (bytes < huge_page) {
        // At least one byte is requested, so a null result always means failure.
        void* block = std::malloc(bytes ? bytes : 1);
        if (!block) throw std::bad_alloc();
        return block;
    }
    // Keeps the rounding below from wrapping past SIZE_MAX.
    if (bytes > SIZE_MAX - huge_page) throw std::bad_alloc();
    // aligned_alloc needs a size that is a multiple of the alignment: 5 MiB rounds up to 6 MiB.
    const std::size_t rounded = (bytes + huge_page - 1) / huge_page * huge_page;
    void* block = std::aligned_alloc(huge_page, rounded);
    if (!block) throw std::bad_alloc();
    // Only a hint: where huge pages are off, the block is plain memory.
    madvise(block, rounded, MADV_HUGEPAGE);
    return block;
}

void free_large_block(void* block) { std::free(block); }

void replace_file(const std::string& path, const std::string& text) {
    struct stat existing;
    // stat follows symbolic links, so a link to a device is treated as the device.
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        // A device or a pipe (/dev/stdout, a FIFO) is written to, never replaced by a file.
        int fd = ::open(path.c_str(), O_WRONLY);
        bool written = fd >= 0 && write_all(fd, text.data(), text.size());
        // errno is read before close can change it.
        std::string why = std::strerror(errno);
        // A close failure replaces the reason only when the write itself succeeded, so the first
        // error's text is kept.
        if (fd >= 0 && ::close(fd) != 0 && written) {
            written = false;
            why = std::strerror(errno);
        }
        if (!written) throw std::runtime_error("cannot write " + path + ": " + why);
        return;
    }
    // mkstemp fills in the six X's in place; the temporary sits in the target's directory, so the
    // rename stays on one file system.
    std::string temporary = path + ".XXXXXX";
    int fd = mkstemp(temporary.data());
    if (fd < 0) throw std::runtime_error("cannot write beside " + path + ": " + std::strerror(errno));
    // mkstemp makes the file private: give it the mode of the file it replaces, or that of a
    // file created as usual.
    mode_t mode = 0;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        // A umask of 022, for example, gives 0644.
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    bool written = write_all(fd, text.data(), text.size());
    // close can report a deferred write error, so its failure also fails the write.
    if (::close(fd) != 0) written = false;
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::string why = std::strerror(errno);
        // On any failure the temporary is removed, and the original file stays as it was.
        std::remove(temporary.c_str());
        throw std::runtime_error("cannot write " + path + ": " + why);
    }
}

}  // namespace velquor::host::system
