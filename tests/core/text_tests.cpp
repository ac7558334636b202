/*
 * Checks joining pieces with a separator, from a table of cases, and finding a part within a text.
 */
#include <engine/core/text.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct JoinCase {
    const char* row;
    std::vector<std::string> pieces;
    const char* separator;
    std::string joined;
};

// Separators number one fewer than the pieces even where pieces are empty: three pieces, two of
// them empty, give two newlines around the middle one.
const JoinCase join_cases[] = {
    {"nothing", {}, " ", ""},
    {"one piece has no separator", {"abstract"}, "\n", "abstract"},
    {"between each two", {"panel", "panel-default"}, " ", "panel panel-default"},
    {"empty pieces keep their places", {"", "摘要", ""}, "\n", "\n摘要\n"},
    {"no separator", {"專", "利"}, "", "專利"},
};

TEST(Text, JoinPutsTheSeparatorBetweenEachTwoPieces)
{
    for (const JoinCase& test : join_cases) {
        SCOPED_TRACE(test.row);
        EXPECT_EQ(morlain::join(test.pieces, test.separator), test.joined);
    }
}

// The empty part is found even in an empty text, while a non-empty part never is.
TEST(Text, ContainsFindsAPartAnywhereAndTheEmptyPartEverywhere)
{
    EXPECT_TRUE(morlain::contains("公開日：2022", "公開日"));
    EXPECT_TRUE(morlain::contains("/gpss2/gpssbkmusr/x.png", "gpssbkmusr"));
    EXPECT_FALSE(morlain::contains("TWI123456B", "S"));
    EXPECT_TRUE(morlain::contains("", ""));
    EXPECT_FALSE(morlain::contains("", "a"));
}

}  // namespace
