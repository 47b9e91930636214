// File names reach the system as the user typed them (the add-in's code page widened back:
// UTF-8 here, UTF-16 on Windows); a name holding "?" names no file; a name longer than
// Windows' classic 260-character limit works as a short one does.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/file_names.h"
#include "tests/support/scratch_folder.h"

using namespace velquor;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().u8string());
    return names;
}

std::string read_bytes(std::FILE* file) {
    std::string bytes;
    char buffer[64];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, file)) > 0;) bytes.append(buffer, got);
    std::fclose(file);
    return bytes;
}

}  // namespace

TEST(FileNames, ANameInTheCodePageIsTheNameTypedOnDisk) {
    scratch_folder scratch;
    // "café €–.csv" in Windows-1252 bytes, as Excel's text reaches the add-in.
    const std::string name = scratch.path().string() + "/caf\xE9 \x80\x96.csv";
    std::FILE* created = create_new_file(name);
    ASSERT_NE(created, nullptr);
    std::fputs("a,b\n", created);
    std::fclose(created);
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{u8"café €–.csv"});
    EXPECT_TRUE(path_exists(name));

    std::FILE* read = open_file(name, "rb");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read_bytes(read), "a,b\n");
    // The name libsvm's narrow fopen is given finds the same file.
    std::FILE* narrow = std::fopen(narrow_call_file_name(name).c_str(), "rb");
    ASSERT_NE(narrow, nullptr);
    EXPECT_EQ(read_bytes(narrow), "a,b\n");

    EXPECT_TRUE(remove_file(native_file_name(name)));
    EXPECT_FALSE(path_exists(name));
    EXPECT_TRUE(names_in(scratch.path()).empty());
}

TEST(FileNames, ANameHoldingAQuestionMarkNamesNoFile) {
    scratch_folder scratch;
    const std::string folder = scratch.path().string();
#if !defined(_WIN32)
    // Even a file of that very name is neither read, written nor removed.
    std::ofstream(scratch / "kept?.csv") << "kept";
#endif
    for (const std::string& name : {folder + "/kept?.csv", folder + "/?", folder + "/sub?/x.csv", std::string("?")}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(native_file_name(name).empty());
        EXPECT_EQ(narrow_call_file_name(name), "");
        errno = 0;
        EXPECT_EQ(create_new_file(name), nullptr);
        EXPECT_NE(errno, 0);
        EXPECT_NE(errno, EEXIST);
        for (const char* mode : {"rb", "wb", "ab"}) EXPECT_EQ(open_file(name, mode), nullptr) << mode;
        EXPECT_FALSE(path_exists(name));
        EXPECT_FALSE(remove_file(native_file_name(name)));
    }
#if defined(_WIN32)
    EXPECT_TRUE(names_in(scratch.path()).empty());
    // The "?" of a name given in Windows' long form is that form's own.
    const std::string long_form_name = "\\\\?\\" + fs::absolute(scratch / "long.csv").string();
    std::FILE* file = create_new_file(long_form_name);
    ASSERT_NE(file, nullptr);
    std::fclose(file);
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"long.csv"});
#else
    EXPECT_EQ(names_in(scratch.path()), std::vector<std::string>{"kept?.csv"});
    std::ifstream kept(scratch / "kept?.csv");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "kept");
#endif
}

TEST(FileNames, NamesJoinInFoldersAsPathsDoAndKeepTheirCodePage) {
#if defined(_WIN32)
    const std::string separator = "\\";
#else
    const std::string separator = "/";
#endif
    struct {
        std::string folder, name, joined;
    } cases[] = {
        {"dir", "caf\xE9.txt", "dir" + separator + "caf\xE9.txt"},
        {"dir/", "x", "dir/x"},
        {"d\xE9j\xE0 \x80\x96", "x", "d\xE9j\xE0 \x80\x96" + separator + "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(file_name_in_folder(c.folder, c.name), c.joined) << c.folder;
}

TEST(FileNames, PathExistsForFilesAndFolders) {
    const fs::path dir = fs::temp_directory_path();
    EXPECT_TRUE(path_exists(dir.string()));
    EXPECT_TRUE(path_exists("/proc/self/status"));
    EXPECT_FALSE(path_exists((dir / "no-such-velquor-file-7f3a").string()));
}

TEST(FileNames, LongNameCreatesOpensAndRefusesTakenName) {
    const std::string top = testing::TempDir() + "vq_long_names_" + std::to_string(std::rand());
    // One level at a time: the library's recursive folder calls do not take long forms.
    std::vector<std::string> folders{top};
    for (int i = 0; i < 5; ++i) folders.push_back(folders.back() + "/" + std::string(60, static_cast<char>('a' + i)));
    for (const std::string& folder : folders) fs::create_directory(native_file_name(folder));
    const std::string name = folders.back() + "/data.bin";
    ASSERT_GT(name.size(), 300u);

    std::FILE* created = create_new_file(name);
    ASSERT_NE(created, nullptr);
    const char bytes[] = "1\r\n2\n";
    EXPECT_EQ(std::fwrite(bytes, 1, 5, created), 5u);
    std::fclose(created);
    errno = 0;
    EXPECT_EQ(create_new_file(name), nullptr);
    EXPECT_EQ(errno, EEXIST);

    std::FILE* read = open_file(name, "rb");
    ASSERT_NE(read, nullptr);
    char back[16] = {};
    EXPECT_EQ(std::fread(back, 1, sizeof back, read), 5u);  // bytes, no text-mode translation
    std::fclose(read);
    EXPECT_EQ(std::string(back, 5), std::string(bytes, 5));
    EXPECT_TRUE(remove_file(native_file_name(name)));
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) fs::remove(native_file_name(*folder));
}
