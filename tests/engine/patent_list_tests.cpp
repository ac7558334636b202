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

TEST(TakeHeaderRow, TakesOutOnlyAFirstNumberWithoutADigit)
{
    const auto listed = [](std::string number, std::string as_written) {
        return morlain::ListedPatent{.number = std::move(number), .number_as_written = std::move(as_written), .relevance = {}};
    };
    const struct {
        const char* name;
        PatentList patents;
        std::optional<std::string> header;
        PatentList rest;
    } cases[] = {
        {"a Chinese header", {listed("公開號", "公開號"), listed("TWI1B", "TWI1B")}, "公開號", {listed("TWI1B", "TWI1B")}},
        {"an English header as written",
         {listed("PublicationNo.", " Publication No."), listed("TWI1B", "TWI1B")},
         " Publication No.",
         {listed("TWI1B", "TWI1B")}},
        {"a first number with a digit", {listed("TWI1B", "TWI1B"), listed("abc", "abc")}, std::nullopt,
         {listed("TWI1B", "TWI1B"), listed("abc", "abc")}},
        {"a full-width digit", {listed("ＴＷＩ１Ｂ", "ＴＷＩ１Ｂ")}, std::nullopt, {listed("ＴＷＩ１Ｂ", "ＴＷＩ１Ｂ")}},
        {"only the first of two rows without a digit", {listed("No.", "No."), listed("abc", "abc")}, "No.",
         {listed("abc", "abc")}},
        {"an empty list", {}, std::nullopt, {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        PatentList patents = row.patents;
        EXPECT_EQ(morlain::take_header_row(patents), row.header);
        EXPECT_EQ(patents, row.rest);
    }
}

TEST(PatentList, NumbersInListOrder)
{
    const PatentList patents = {{.number = "B", .number_as_written = " B", .relevance = "X"},
                                {.number = "A", .number_as_written = "A", .relevance = ""}};
    EXPECT_EQ(morlain::numbers_of(patents), (std::vector<std::string>{"B", "A"}));
}

}  // namespace
