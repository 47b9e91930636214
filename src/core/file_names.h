// File names as the C runtime and std::filesystem take them. On Windows a name too long for
// the classic limit of 260 characters is given in its long form ("\\?\" and the full path),
// which the system takes up to 32767 characters; elsewhere, and for shorter names, a name
// passes unchanged.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace velquor {

std::filesystem::path native_file_name(const std::string& name);
// std::fopen through native_file_name.
std::FILE* open_file(const std::string& name, const char* mode);
// Creates a file that did not exist, for writing bytes; null when it cannot, with errno EEXIST
// when the name is taken.
std::FILE* create_new_file(const std::string& name);

}  // namespace velquor
