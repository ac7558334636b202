// New workbooks of text rows, written by save_new_workbook and read back through read_first_worksheet.

#include "workbook_files.hpp"

#include <toolkit/excel/text_width.hpp>
#include <toolkit/excel/workbook_rows.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <gtest/gtest.h>

namespace {

using excel_test::TemporaryFolder;
using excel_test::Rows;
using tessivar::excel::read_first_worksheet;
using tessivar::excel::save_new_workbook;

// Covers texts that a spreadsheet could easily alter: outer blanks, a leading zero, and "=1+2",
// which must stay text and not become a formula. An empty text keeps its place, so the cell after
// it does not shift left.
TEST(SaveNewWorkbook, ReadsBackTheSameTextsRowByRow)
{
    TemporaryFolder folder;
    const std::vector<std::vector<std::string>> rows = {
        {" TWI 222222B", "X", "查無此專利（HTTP 404）"},
        {"0123", "", "=1+2"},
        {"TWM612345U\t", "1"},
    };
    // An empty name yields the folder itself, and save_new_workbook adds the .xlsx ending to the
    // base name.
    const std::filesystem::path written = save_new_workbook(folder.file(u8""), "檢索報告 無法下載清單", rows);
    EXPECT_EQ(written, folder.file(u8"檢索報告 無法下載清單.xlsx"));
    // The result is rectangular: the widest row has three cells, so the two-cell row gains one
    // empty text.
    const Rows expected = {
        {" TWI 222222B", "X", "查無此專利（HTTP 404）"},
        {"0123", "", "=1+2"},
        {"TWM612345U\t", "1", ""},
    };
    EXPECT_EQ(read_first_worksheet(written), expected);
}

// The unit is one narrow column: five ideographs give 10, while accented Latin and Greek letters
// count one each. Malformed UTF-8 must not stop the count; the last case has four bytes and a
// width of 4.
TEST(TextWidth, CountsEastAsianWideCharactersTwice)
{
    const struct {
        const char* name;
        std::string text;
        std::size_t width;
    } cases[] = {
        {"empty", "", 0},
        {"ASCII", " TWI 222222B", 12},
        {"CJK ideographs", "查無此專利", 10},
        {"full-width forms and punctuation", "（ＨＴＴＰ）；", 14},
        {"ideographic space", "\u3000注意：", 8},
        {"Latin with accents, Greek and the no-break space", "é\u00a0Ω", 3},
        {"hangul and kana", "한국カナ", 8},
        {"an ideograph beyond the basic plane", "\U00020000", 2},
        {"a stray continuation byte and a cut-off sequence", "a\x80\xe6\x9f", 4},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(tessivar::excel::text_width(row.text), row.width);
    }
}

// A taken name gets a number starting at 2, and the first file must keep its content, so both are
// read back.
TEST(SaveNewWorkbook, NumbersTheNameInsteadOfOverwriting)
{
    TemporaryFolder folder;
    const std::filesystem::path first = save_new_workbook(folder.file(u8""), "清單", {{"A"}});
    const std::filesystem::path second = save_new_workbook(folder.file(u8""), "清單", {{"B"}});
    EXPECT_EQ(first, folder.file(u8"清單.xlsx"));
    EXPECT_EQ(second, folder.file(u8"清單 (2).xlsx"));
    // A single-cell row comes back with two cells, the second one empty.
    EXPECT_EQ(read_first_worksheet(first), (Rows{{"A", ""}}));
    EXPECT_EQ(read_first_worksheet(second), (Rows{{"B", ""}}));
}

TEST(SaveNewWorkbook, FailuresNameThePathAndTheReasonAndLeaveNothing)
{
    // An empty folder text means the temporary folder itself, so only the first case lacks its
    // directory. In the second, 40000 characters exceed the 32767 that an Excel cell can hold.
    const struct {
        const char* name;
        const char8_t* folder;
        std::vector<std::vector<std::string>> rows;
        std::string reason;
    } cases[] = {
        {"missing folder", u8"沒有這個資料夾", {{"A"}}, "No such file or directory"},
        {"text longer than a cell holds", u8"", {{std::string(40000, 'x')}}, lxw_strerror(LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED)},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        TemporaryFolder folder;
        const std::filesystem::path target = folder.file(row.folder) / u8"清單.xlsx";
        try {
            save_new_workbook(folder.file(row.folder), "清單", row.rows);
            ADD_FAILURE() << "no error";
        } catch (const tessivar::ExcelError& error) {
            EXPECT_EQ(std::string(error.what()), "無法寫入試算表 " + tessivar::utf8_of(target) + "：" + row.reason);
            EXPECT_EQ(error.kind(), tessivar::ErrorKind::workbook_failed);
            EXPECT_EQ(error.path(), target);
            EXPECT_EQ(error.detail(), row.reason);
        }
        // Neither a half-written workbook nor a newly made directory may remain after the failure.
        EXPECT_TRUE(std::filesystem::is_empty(folder.file(u8"")));
    }
}

}  // namespace
