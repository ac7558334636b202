#include <engine/job/patent_list.hpp>

#include <support/list_file.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

namespace {

TEST(NormaliseNumber, RemovesOnlySpacesTabsAndLineFeeds)
{
    const struct {
        const char* name;
        std::string raw;
        std::string normalised;
    } cases[] = {
        {"spaces tab and line feed", " TW I123\t456B\n", "TWI123456B"},
        {"carriage return stays", "TWI123456B\r", "TWI123456B\r"},
        {"full-width space stays", "TWI123456B\u3000", "TWI123456B\u3000"},
        {"no-break space stays", "TW\u00a0I123456B", "TW\u00a0I123456B"},
        {"case kept", "twi123456b", "twi123456b"},
        {"only blanks", " \t\n ", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::normalise_number(row.raw), row.normalised);
    }
}

TEST(MakePatentList, DropsEmptyNumbersWithTheirRelevance)
{
    const auto list = morlain::make_patent_list({"A", "   ", "B"}, {"x", "y", "z"});
    EXPECT_EQ(list.numbers, (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(list.relevance, (std::vector<std::string>{"x", "z"}));
}

TEST(MakePatentList, KeepsEachNumbersCellTextAsWritten)
{
    const auto list = morlain::make_patent_list({" TWI 222222B", "\t", "TWM612345U\n"}, {"X", "Y", "Z"});
    EXPECT_EQ(list.numbers, (std::vector<std::string>{"TWI222222B", "TWM612345U"}));
    EXPECT_EQ(list.written, (std::vector<std::string>{" TWI 222222B", "TWM612345U\n"}));
}

TEST(MakePatentList, ShortRelevanceColumnLeavesLaterPatentsWithout)
{
    const auto list = morlain::make_patent_list({"A", "", "B", "C"}, {"x", "y"});
    EXPECT_EQ(list.numbers, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(list.relevance, (std::vector<std::string>{"x"}));
}

TEST(ReadPatentList, ReadsFirstTwoColumnsOfARealSpreadsheet)
{
    support::TempDir folder;
    const auto path = folder / "list.xlsx";
    support::write_list(path, {{"TW I123456B", "X"}, {std::nullopt, "Y"}, {"CN112345678A", std::nullopt}, {"US5123456A", "A"}});
    const auto list = morlain::read_patent_list(path);
    EXPECT_EQ(list.numbers, (std::vector<std::string>{"TWI123456B", "CN112345678A", "US5123456A"}));
    EXPECT_EQ(list.relevance, (std::vector<std::string>{"X", "", "A"}));
}

}  // namespace
