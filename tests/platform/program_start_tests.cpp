/*
 * Checks that the program's own name is dropped and the words after it come back in order as UTF-8
 * strings, from one wide command line on Windows and from argc and argv elsewhere.
 */
#include <toolkit/platform/program_start.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

#ifdef _WIN32

// Windows hands a program one UTF-16 line, which it splits itself.
TEST(Utf8Arguments, AreTheWordsAfterTheProgramsNameInTheCommandLine)
{
    EXPECT_EQ(tessivar::utf8_arguments_of(L"\"C:\\Program Files\\Parvendo\\parvendo.exe\" run --list \"D:/清單 1.xlsx\""),
              (std::vector<std::string>{"run", "--list", "D:/清單 1.xlsx"}));
    EXPECT_EQ(tessivar::utf8_arguments_of(L"parvendo.exe"), std::vector<std::string>{});
}

#else

TEST(Utf8Arguments, AreTheArgumentsAfterTheProgramsName)
{
    std::string words[] = {"parvendo", "run", "--list", "D:/清單 1.xlsx"};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
    EXPECT_EQ(tessivar::utf8_arguments(4, argv), (std::vector<std::string>{"run", "--list", "D:/清單 1.xlsx"}));
    // argv + 4 points at the closing nullptr: with not even a name to drop, the result is still
    // empty.
    EXPECT_EQ(tessivar::utf8_arguments(0, argv + 4), std::vector<std::string>{});
}

#endif

}  // namespace
