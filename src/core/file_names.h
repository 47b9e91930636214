// File names between the add-in and the system. The add-in holds a file name as Excel's text
// narrowed through its code page (core/text_codec.h); the system opens the name the user typed:
// the narrow name widened back through the same code page, as UTF-16 on Windows and UTF-8
// elsewhere. Every open, creation, removal and look-up of a user's file goes through here.
//
// "?" stands for a character the code page lacks, and is never valid in a Windows file name: a
// name holding one names no file, on Windows and here alike, so that it never opens, creates
// or removes a file of another name. On Windows a name too long for the classic limit of 260
// characters is given in its long form ("\\?\" and the full path), which the system takes up
// to 32767 characters; a name the user gives in that form keeps its "?".
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace velquor {

// The name as std::filesystem and the system's calls take it; empty (no file) for a name
// holding "?".
std::filesystem::path native_file_name(const std::string& name);
// A name the system gave (std::filesystem's), or one made from it, in the form every call
// takes: on Windows the long form when it is long, elsewhere the name itself.
std::filesystem::path long_form(const std::filesystem::path& native);
// The name for code that opens the file itself with the C library's narrow calls (libsvm's
// fopen): on Windows the name as it stands, which the C runtime reads through the same ANSI
// code page; elsewhere UTF-8. Empty for a name holding "?".
std::string narrow_call_file_name(const std::string& name);
// A file name in a folder, joined as std::filesystem::path joins them ("\" on Windows).
std::string file_name_in_folder(const std::string& folder, const std::string& name);

// std::fopen of the name; null, with errno set, when it cannot be opened. Each call also takes
// a native name (of native_file_name or long_form).
std::FILE* open_file(const std::string& name, const char* mode);
std::FILE* open_file(const std::filesystem::path& native, const char* mode);
// Creates a file that did not exist, for writing bytes; null when it cannot, with errno EEXIST
// when the name is taken.
std::FILE* create_new_file(const std::string& name);
std::FILE* create_new_file(const std::filesystem::path& native);
// True when a file or a folder of that name exists.
bool path_exists(const std::string& name);
// Removes a file (or an empty folder); false when nothing was removed.
bool remove_file(const std::filesystem::path& native);

}  // namespace velquor
