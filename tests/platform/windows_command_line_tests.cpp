// The command lines of programs started on Windows, checked here as the text they are.

#include <toolkit/platform/windows_command_line.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tessivar::command_line_word;
using tessivar::windows_command_line;
using tessivar::windows_path_text;

struct TextCase {
    // Names the case in a failure's output, since one expectation in the loop serves the whole
    // table.
    const char* row;
    std::string given;
    std::string expected;
};

// A final separator goes, even a doubled one, unless it is the root itself: "C:" without it would
// mean the current folder of that drive. The pair that opens a share stays a pair.
TEST(WindowsPathText, BackslashesAndNoFinalSeparatorButARoots)
{
    const TextCase cases[] = {
        {"the install root", "C:/tessivar/Parvendo/", "C:\\tessivar\\Parvendo"},
        {"already backslashed", "C:\\tessivar\\Parvendo\\", "C:\\tessivar\\Parvendo"},
        {"mixed and doubled separators", "D:/資料\\檢索//", "D:\\資料\\檢索"},
        {"a drive's root keeps its separator", "C:/", "C:\\"},
        {"the root of the current drive", "/", "\\"},
        {"a share", "//server/share/報告/", "\\\\server\\share\\報告"},
        {"a relative folder", "tessivar/Parvendo", "tessivar\\Parvendo"},
    };
    for (const TextCase& test : cases) {
        SCOPED_TRACE(test.row);
        EXPECT_EQ(windows_path_text(test.given), test.expected);
    }
}

TEST(CommandLineWord, QuotesOnlyWhatWouldBeSplitAndEscapesByTheRuntimesRules)
{
    const TextCase cases[] = {
        {"plain", "C:\\tessivar\\Parvendo", "C:\\tessivar\\Parvendo"},
        {"Chinese without spaces", "D:\\專利數據", "D:\\專利數據"},
        {"a drive's root", "C:\\", "C:\\"},
        {"empty", "", "\"\""},
        {"a space", "D:\\資料 夾\\Parvendo", "\"D:\\資料 夾\\Parvendo\""},
        {"a comma, where explorer would split", "C:\\a,b", "\"C:\\a,b\""},
        {"a semicolon", "C:\\a;b", "\"C:\\a;b\""},
        {"an equals sign", "C:\\a=b", "\"C:\\a=b\""},
        {"a tab", "a\tb", "\"a\tb\""},
        {"a quote", "say \"hi\"", "\"say \\\"hi\\\"\""},
        {"backslashes before a quote", "a\\\\\"b", "\"a\\\\\\\\\\\"b\""},
        {"backslashes before the closing quote", "D:\\a b\\", "\"D:\\a b\\\\\""},
    };
    for (const TextCase& test : cases) {
        SCOPED_TRACE(test.row);
        EXPECT_EQ(command_line_word(test.given), test.expected);
    }
}

TEST(WindowsCommandLine, ExplorerGetsTheFolderBackslashedAsOneWord)
{
    EXPECT_EQ(windows_command_line("explorer", {windows_path_text("C:/tessivar/Parvendo/")}),
              "explorer C:\\tessivar\\Parvendo");
    // The space and the comma each call for quotes. The final separator is gone before quoting, so
    // no doubled backslash stands before the closing quote.
    EXPECT_EQ(windows_command_line("explorer", {windows_path_text("D:/使用者/王, 小明/Parvendo/")}),
              "explorer \"D:\\使用者\\王, 小明\\Parvendo\"");
    // The program's path is quoted by the same rule as its arguments.
    EXPECT_EQ(windows_command_line("C:\\Program Files\\Parvendo\\parvendo.exe", {"run", "--list", "D:\\清單 1.xlsx"}),
              "\"C:\\Program Files\\Parvendo\\parvendo.exe\" run --list \"D:\\清單 1.xlsx\"");
}

}  // namespace
