// A file name longer than Windows' classic 260-character limit works as a short one does.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "core/file_names.h"

using namespace velquor;

TEST(FileNames, LongNameCreatesOpensAndRefusesTakenName) {
    namespace fs = std::filesystem;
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
    EXPECT_TRUE(fs::remove(native_file_name(name)));
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) fs::remove(native_file_name(*folder));
}
