#include <tessivar/program_start.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Utf8Arguments, AreTheArgumentsAfterTheProgramsName)
{
    std::string words[] = {"parvendo", "run", "--list", "D:/清單 1.xlsx"};
    char* argv[] = {words[0].data(), words[1].data(), words[2].data(), words[3].data(), nullptr};
    EXPECT_EQ(tessivar::utf8_arguments(4, argv), (std::vector<std::string>{"run", "--list", "D:/清單 1.xlsx"}));
    EXPECT_EQ(tessivar::utf8_arguments(0, argv + 4), std::vector<std::string>{});
}

}  // namespace
