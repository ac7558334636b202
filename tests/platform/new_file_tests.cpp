// A new file takes the first free copy number of its name and leaves nothing behind when it fails.

#include <toolkit/platform/new_file.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <support/files.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <stdexcept>
#include <system_error>

namespace {

tessivar::FileWriter writes(const std::string& bytes)
{
    return [bytes](const std::filesystem::path& temporary) {
        support::write_file(temporary, bytes);
        return std::string();
    };
}

TEST(WriteNewFile, TakesTheFirstFreeCopyNumber)
{
    support::TempDir folder;
    support::write_file(folder / u8"清單.xlsx", "the user's");
    support::write_file(folder / u8"清單 (2).xlsx", "the user's too");
    EXPECT_EQ(tessivar::write_new_file(folder.path(), "清單", ".xlsx", writes("new")), folder / u8"清單 (3).xlsx");
    EXPECT_EQ(tessivar::write_new_file(folder.path(), "清單", ".docx", writes("other")), folder / u8"清單.docx");
    EXPECT_EQ(support::names_in(folder.path()),
              (std::set<std::string>{"清單 (2).xlsx", "清單 (3).xlsx", "清單.docx", "清單.xlsx"}));
    EXPECT_EQ(support::read_file(folder / u8"清單.xlsx"), "the user's");
    EXPECT_EQ(support::read_file(folder / u8"清單 (3).xlsx"), "new");
}

TEST(WriteNewFile, AFirstCopyNumberPassesOverTheNamesBeforeIt)
{
    support::TempDir folder;
    support::write_file(folder / u8"報告 (3).docx", "the user's");
    EXPECT_EQ(tessivar::write_new_file(folder.path(), "報告", ".docx", writes("new"), 2), folder / u8"報告 (2).docx");
    EXPECT_EQ(tessivar::write_new_file(folder.path(), "報告", ".docx", writes("next"), 2), folder / u8"報告 (4).docx");
    EXPECT_EQ(support::names_in(folder.path()), (std::set<std::string>{"報告 (2).docx", "報告 (3).docx", "報告 (4).docx"}));
}

TEST(WriteNewFile, AWritersReasonNamesTheTargetAndLeavesNothing)
{
    support::TempDir folder;
    const tessivar::FileWriter refuses = [](const std::filesystem::path& temporary) {
        support::write_file(temporary, "half");
        return std::string("disk full");
    };
    try {
        tessivar::write_new_file(folder.path(), "清單", ".xlsx", refuses);
        ADD_FAILURE() << "no error";
    } catch (const tessivar::NewFileError& error) {
        EXPECT_EQ(error.kind(), tessivar::ErrorKind::file_failed);
        EXPECT_EQ(error.path(), folder / u8"清單.xlsx");
        EXPECT_EQ(error.detail(), "disk full");
    }
    EXPECT_TRUE(support::names_in(folder.path()).empty());
}

TEST(WriteNewFile, AWriterThatThrowsLeavesNothing)
{
    support::TempDir folder;
    const tessivar::FileWriter throws = [](const std::filesystem::path& temporary) -> std::string {
        support::write_file(temporary, "half");
        throw std::runtime_error("broken");
    };
    EXPECT_THROW(tessivar::write_new_file(folder.path(), "清單", ".xlsx", throws), std::runtime_error);
    EXPECT_TRUE(support::names_in(folder.path()).empty());
}

TEST(WriteNewFile, AMissingFolderIsTheReason)
{
    support::TempDir folder;
    try {
        tessivar::write_new_file(folder / "missing", "清單", ".xlsx", writes("new"));
        ADD_FAILURE() << "no error";
    } catch (const tessivar::NewFileError& error) {
        EXPECT_EQ(error.kind(), tessivar::ErrorKind::file_failed);
        EXPECT_EQ(error.path(), folder / "missing" / u8"清單.xlsx");
        EXPECT_EQ(error.detail(), std::make_error_code(std::errc::no_such_file_or_directory).message());
    }
}

}  // namespace
