// Moving the finished report into place never replaces a file.

#include <support/files.hpp>
#include <support/temp_dir.hpp>

#include "file_ops.hpp"
#include "system_errors.hpp"

#include <gtest/gtest.h>

namespace {

using tessivar::detail::rename_no_replace;
using tessivar::detail::RenameResult;

TEST(RenameNoReplace, MovesOntoAFreeName)
{
    support::TempDir folder;
    support::write_file(folder / "temp", "new");
    EXPECT_EQ(rename_no_replace(folder / "temp", folder / u8"檢索報告.docx").result, RenameResult::done);
    EXPECT_EQ(support::names_in(folder.path()), std::set<std::string>{"檢索報告.docx"});
    EXPECT_EQ(support::read_file(folder / u8"檢索報告.docx"), "new");
}

TEST(RenameNoReplace, LeavesATakenNameAlone)
{
    support::TempDir folder;
    support::write_file(folder / "temp", "new");
    support::write_file(folder / u8"檢索報告.docx", "the user's");
    EXPECT_EQ(rename_no_replace(folder / "temp", folder / u8"檢索報告.docx").result, RenameResult::exists);
    EXPECT_EQ(support::read_file(folder / u8"檢索報告.docx"), "the user's");
    EXPECT_EQ(support::read_file(folder / "temp"), "new");
}

TEST(RenameNoReplace, ReportsTheSystemsReason)
{
    support::TempDir folder;
    const auto outcome = rename_no_replace(folder / "no such file", folder / "target");
    EXPECT_EQ(outcome.result, RenameResult::failed);
#ifdef _WIN32
    EXPECT_EQ(outcome.reason, tessivar::detail::system_errors().message(2));  // ERROR_FILE_NOT_FOUND
#else
    EXPECT_EQ(outcome.reason, "No such file or directory");
#endif
}

}  // namespace
