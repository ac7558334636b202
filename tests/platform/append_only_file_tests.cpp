// A file written only at its end: what was appended is in the file at once, and the open file
// takes another name, never one that is taken.

#include <toolkit/platform/append_only_file.hpp>

#include <support/files.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <system_error>

namespace {

TEST(AppendOnlyFile, EachAppendIsInTheFileAtOnceAndTheFileTakesAFreeNameWhileOpen)
{
    support::TempDir folder;
    support::write_file(folder / u8"紀錄 (2).txt", "the user's");
    tessivar::AppendOnlyFile file(folder / u8"紀錄.txt");
    file.append("first line\n");
    EXPECT_EQ(support::read_file(folder / u8"紀錄.txt"), "first line\n") << "read while the file is open";

    EXPECT_FALSE(file.rename(folder / u8"紀錄 (2).txt"));
    EXPECT_EQ(file.path(), folder / u8"紀錄.txt");
    EXPECT_EQ(support::read_file(folder / u8"紀錄 (2).txt"), "the user's");
    EXPECT_TRUE(file.rename(folder / u8"紀錄 (3).txt"));
    EXPECT_EQ(file.path(), folder / u8"紀錄 (3).txt");
    file.append("second line\n");

    EXPECT_FALSE(std::filesystem::exists(folder / u8"紀錄.txt"));
    EXPECT_EQ(support::read_file(folder / u8"紀錄 (3).txt"), "first line\nsecond line\n");
}

TEST(AppendOnlyFile, AnythingAtTheNameRefusesIt)
{
    support::TempDir folder;
    support::write_file(folder / u8"紀錄.txt", "the user's");
    EXPECT_THROW(tessivar::AppendOnlyFile(folder / u8"紀錄.txt"), std::system_error);
    EXPECT_EQ(support::read_file(folder / u8"紀錄.txt"), "the user's");
}

}  // namespace
