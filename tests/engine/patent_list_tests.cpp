/*
 * Checks how a spreadsheet of patent numbers becomes a list of patents, from cleaning one cell's
 * text to refusing a file of the wrong kind. Most tests write a real file into a temporary folder,
 * read it back and compare the whole result, order included. Reading cleans each number but keeps
 * the cell's text beside it; rows whose number is blank are dropped silently, while rows with an
 * unusable number are reported with their row and reason. Taking out a header row is a separate
 * step on the finished list, and it relies on both forms of the number.
 */
#include <engine/job/list_format.hpp>
#include <engine/job/patent_list.hpp>

#include <toolkit/excel/excel_error.hpp>

#include <support/files.hpp>
#include <support/list_file.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace {

using morlain::PatentList;

// Only three characters are removed, wherever they stand in the text. Carriage returns and the
// wider Unicode spaces stay, letter case is kept, and a text of blanks alone becomes empty, which
// is what lets the reader drop such a row.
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
    // An absent value stands for an empty cell. An empty number drops the row together with its
    // relevance, so \"Y\" in the first case must not slide down to CN112345678A, while an empty
    // relevance keeps the patent with an empty text.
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
        // The same path is written again for each case, so each read must see the new contents.
        const auto path = folder / "list.xlsx";
        support::write_list(path, row.rows);
        EXPECT_EQ(morlain::read_patent_list(path), row.patents);
    }
}

// Mixes good and bad rows to show that a bad number costs its whole row, relevance included, and
// leaves its neighbours alone.
TEST(ReadListContents, ANumberThatIsAFormulaWithoutAValueOrHoldsAControlCharacterIsSkippedWhole)
{
    using morlain::SkippedRow;
    using Why = SkippedRow::Why;
    support::TempDir folder;
    const auto path = folder / "list.xlsx";
    // The third value, true, marks the cell as a formula. Rows are counted from 1 as in the
    // spreadsheet, so the first formula is row 2.
    support::write_list(path, {{"TWI111111B", "X"},
                               {"=C1", "Y", true},
                               {"TWI1&#0;23456B", "Z"},
                               {"TW I2&#x1F;B", "W"},
                               {"TWI3\rB", "V"},
                               {"TWI4&#9;B&#10;", "U"},
                               {"TWI555555B", "T"},
                               {"=C2", std::nullopt, true}});
    // Works on the file just written, so it has to come after write_list and before the first
    // read.
    support::make_character_references(path);

    const morlain::ListContents list = morlain::read_list_contents(path);
    // Row 6 holds a tab and a line feed, which are control characters too, but cleaning removes
    // them and the patent stays as TWI4B. The text as written still shows both.
    EXPECT_EQ(list.patents, (PatentList{{.number = "TWI111111B", .number_as_written = "TWI111111B", .relevance = "X"},
                                        {.number = "TWI4B", .number_as_written = "TWI4\tB\n", .relevance = "U"},
                                        {.number = "TWI555555B", .number_as_written = "TWI555555B", .relevance = "T"}}));
    // Row 8 is reported although its relevance is empty. Rows 3 to 5 hold characters that cleaning
    // does not remove, the carriage return among them.
    const std::vector<SkippedRow> skipped = {{.row = 2, .why = Why::formula_without_value},
                                             {.row = 3, .why = Why::control_character},
                                             {.row = 4, .why = Why::control_character},
                                             {.row = 5, .why = Why::control_character},
                                             {.row = 8, .why = Why::formula_without_value}};
    EXPECT_EQ(list.skipped, skipped);
    // The simpler reader gives the same patents and leaves out the account of skipped rows.
    EXPECT_EQ(morlain::read_patent_list(path), list.patents);

    // The message gives the row's number in the sheet and a wording that depends on the reason.
    EXPECT_EQ(morlain::skipped_row_line(skipped[0]), "第 2 列的公開號是沒有計算結果的公式，已略過");
    EXPECT_EQ(morlain::skipped_row_line(skipped[1]), "第 3 列的公開號含有控制字元，已略過");
}

// Each file has the same .xlsx name, so the format can only come from its contents, and the
// refusal's wording depends on that format.
TEST(ReadPatentList, AListInAnotherFormatIsNamedWithTheAdviceToSaveItAsAWorkbook)
{
    using morlain::ListFormat;
    const std::string csv_advice = "這是 CSV 文字檔，請在 Excel 另存為 .xlsx 活頁簿";
    const std::string other_advice = "不是 .xlsx 活頁簿（不是 ZIP 檔案），請在 Excel 另存為 .xlsx 活頁簿";
    // Byte strings that contain zeros are built with an explicit length; without it the text would
    // end at the first zero. An empty reason marks the one case that must be read.
    const struct {
        const char* name;
        std::optional<std::string> bytes;  // none: a real workbook of one patent
        ListFormat format;
        std::string reason;  // the refusal's detail; "" when the list is read
    } cases[] = {
        {"a real workbook", std::nullopt, ListFormat::zip, ""},
        {"CSV in UTF-8", "公開號,相關性\r\nTWI123456B,X\r\n", ListFormat::text, csv_advice},
        {"CSV in Big5", "\xA4\xBD\xB6\x7D\xB8\xB9,X\nTWI123456B,X\n", ListFormat::text, csv_advice},
        {"tab-separated UTF-16 text", std::string("\xFF\xFET\0W\0\t\0X\0\n\0", 12), ListFormat::text, csv_advice},
        {"old Excel", std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0\0", 12), ListFormat::old_excel,
         "這是舊版 Excel（.xls）檔或加密的活頁簿，請在 Excel 另存為未加密的 .xlsx 活頁簿"},
        {"random bytes", std::string("\x7F\x45\x4C\x46\x02\x01\x01\0\x9C\x03", 10), ListFormat::other, other_advice},
        {"an empty file", "", ListFormat::other, other_advice},
    };
    support::TempDir folder;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto path = folder / "list.xlsx";
        if (row.bytes)
            support::write_file(path, *row.bytes);
        else
            support::write_list(path, {{"TWI123456B", "X"}});
        EXPECT_EQ(morlain::list_format_of(path), row.format);
        if (row.reason.empty()) {
            // The written workbook has a single row, so one patent shows it was read and not
            // merely let through. The rest of the loop body is for refusals.
            EXPECT_EQ(morlain::read_patent_list(path).size(), 1u);
            continue;
        }
        try {
            morlain::read_patent_list(path);
            // Reached only when nothing was thrown, which would otherwise pass unnoticed.
            ADD_FAILURE() << "the list was read";
        } catch (const tessivar::ExcelError& error) {
            // The error carries the advice and the path separately, so both are checked.
            EXPECT_EQ(error.detail(), row.reason);
            EXPECT_EQ(error.path(), path);
        }
    }
}

// Here saving the file in another format would not help, so the advice to do so must be absent
// while some reason is still given.
TEST(ReadPatentList, AZipThatIsNoWorkbookOrAMissingFileKeepsTheReadersReason)
{
    support::TempDir folder;
    const auto broken = folder / "broken.xlsx";
    // It starts like a ZIP file but breaks off, so it passes the look at its format and fails only
    // when the workbook is opened.
    support::write_file(broken, "PK\x03\x04 cut short");
    const auto missing = folder / "missing.xlsx";
    const std::pair<std::filesystem::path, morlain::ListFormat> cases[] = {
        {broken, morlain::ListFormat::zip},
        {missing, morlain::ListFormat::unread},
    };
    for (const auto& [path, format] : cases) {
        SCOPED_TRACE(path.filename().string());
        EXPECT_EQ(morlain::list_format_of(path), format);
        try {
            morlain::read_patent_list(path);
            ADD_FAILURE() << "the list was read";
        } catch (const tessivar::ExcelError& error) {
            EXPECT_EQ(error.detail().find("另存為"), std::string::npos) << error.detail();
            EXPECT_FALSE(error.detail().empty());
        }
    }
}

// A first entry without any digit is taken for a header, since the patent numbers here contain
// digits. Full-width digits count as digits as well, so ＴＷＩ１Ｂ stays in the list.
TEST(TakeHeaderRow, TakesOutOnlyAFirstNumberWithoutADigit)
{
    const auto listed = [](std::string number, std::string as_written) {
        return morlain::ListedPatent{.number = std::move(number), .number_as_written = std::move(as_written), .relevance = {}};
    };
    // `header` is the text as written, so the leading space of \" Publication No.\" comes back
    // although the cleaned number has lost its spaces. With two rows lacking a digit, only the
    // first is removed and \"abc\" stays.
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
        // The call removes the header from the list it is given, so it works on a copy and the
        // table row stays constant.
        PatentList patents = row.patents;
        // No value means that nothing was removed, which also covers an empty list.
        EXPECT_EQ(morlain::take_header_row(patents), row.header);
        EXPECT_EQ(patents, row.rest);
    }
}

// The cleaned number is used, not the text as written, so \" B\" gives \"B\". The order is that of
// the list and is not sorted.
TEST(PatentList, NumbersInListOrder)
{
    const PatentList patents = {{.number = "B", .number_as_written = " B", .relevance = "X"},
                                {.number = "A", .number_as_written = "A", .relevance = ""}};
    EXPECT_EQ(morlain::numbers_of(patents), (std::vector<std::string>{"B", "A"}));
}

}  // namespace
