#include <engine/job/patent_list.hpp>

#include <support/list_file.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

namespace {

using morlain::PatentList;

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

TEST(ReadPatentList, ReadsTheFirstTwoColumnsOfARealSpreadsheet)
{
    const struct {
        const char* name;
        std::vector<support::ListRow> rows;
        PatentList patents;
    } cases[] = {
        {"numbers and relevance, a blank number's row left out",
         {{"TW I123456B", "X"}, {std::nullopt, "Y"}, {"CN112345678A", std::nullopt}, {"US5123456A", "A"}},
         {{.number = "TWI123456B", .number_as_written = "TW I123456B", .relevance = "X"},
          {.number = "CN112345678A", .number_as_written = "CN112345678A", .relevance = ""},
          {.number = "US5123456A", .number_as_written = "US5123456A", .relevance = "A"}}},
        {"a number of blanks only drops its row with its relevance",
         {{"A", "x"}, {"   ", "y"}, {"\t", "y"}, {"B", "z"}},
         {{.number = "A", .number_as_written = "A", .relevance = "x"},
          {.number = "B", .number_as_written = "B", .relevance = "z"}}},
        {"each number keeps its cell text as written",
         {{" TWI 222222B", "X"}, {"TWM612345U\n", "Z"}},
         {{.number = "TWI222222B", .number_as_written = " TWI 222222B", .relevance = "X"},
          {.number = "TWM612345U", .number_as_written = "TWM612345U\n", .relevance = "Z"}}},
        {"a short relevance column leaves the later patents without",
         {{"A", "x"}, {std::nullopt, "y"}, {"B", std::nullopt}, {"C", std::nullopt}},
         {{.number = "A", .number_as_written = "A", .relevance = "x"},
          {.number = "B", .number_as_written = "B", .relevance = ""},
          {.number = "C", .number_as_written = "C", .relevance = ""}}},
        {"an empty spreadsheet", {}, {}},
    };
    support::TempDir folder;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto path = folder / "list.xlsx";
        support::write_list(path, row.rows);
        EXPECT_EQ(morlain::read_patent_list(path), row.patents);
    }
}

TEST(PatentList, NumbersInListOrder)
{
    const PatentList patents = {{.number = "B", .number_as_written = " B", .relevance = "X"},
                                {.number = "A", .number_as_written = "A", .relevance = ""}};
    EXPECT_EQ(morlain::numbers_of(patents), (std::vector<std::string>{"B", "A"}));
}

}  // namespace
