// What the host asks of the operating system, with one implementation for Linux
// (system_posix.cpp) and one for Windows (system_windows.cpp). Texts are UTF-8 on both.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace velquor::host::system {

// The program's words after its name, as UTF-8 (on Windows read from the wide command line).
std::vector<std::string> command_words(int argc, char** argv);
// The descriptor carries bytes exactly as written (no CR before LF on Windows).
void binary_mode(int fd);

// A file name given as UTF-8, as the file system's path; long Windows paths get the \\?\ form.
std::filesystem::path native_path(const std::string& utf8);
// A path as UTF-8, for messages.
std::string utf8_path(const std::filesystem::path& path);
// The absolute form of a file name (symbolic links resolved where the system has them).
std::string full_path(const std::string& path);
// This program's own file.
std::filesystem::path program_file();

// An environment variable's value as UTF-8; empty when it is not set.
std::string environment(const char* name);
// Sets an environment variable for this process and the libraries it loaded.
void set_environment(const char* name, const char* value);

// A loaded library: null and the reason when it cannot be loaded.
void* load_library(const std::string& path, std::string& why);
void* library_symbol(void* library, const char* name);
void unload_library(void* library);
// The program's own handle, as a library whose symbols are this program's.
void* program_library();

// A large block of memory (freed with free_large_block), in huge pages where the system offers
// them: a whole-column argument is a hundred megabytes of Excel values, and touching that page
// by page costs more than filling it. Throws std::bad_alloc.
void* allocate_large_block(std::size_t bytes);
void free_large_block(void* block);

// Writes all of the bytes to a file descriptor; false on failure.
bool write_all(int fd, const char* data, std::size_t size);
// Closes a file descriptor; false (errno set) when the close reports a failure, as a file on a
// network may report a write that failed late. A descriptor that was not open is no failure.
bool close_descriptor(int fd);
// The device that swallows what is written to it.
const char* null_device();

// Writes the file through a temporary file beside it and a rename, so a reader never sees it
// half-written; a device or a pipe is written to, never replaced. Throws std::runtime_error.
void replace_file(const std::string& path, const std::string& text);

}  // namespace velquor::host::system
