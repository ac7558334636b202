// Workbooks written by libxlsxwriter, read back through read_first_worksheet.

#include "workbook_files.hpp"

#include <support/list_file.hpp>
#include <support/zip_part.hpp>

#include <toolkit/excel/workbook_rows.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace {

using excel_test::check;
using excel_test::plain_workbook;
using excel_test::TemporaryFolder;
using excel_test::Rows;
using excel_test::XlsxFile;

// Workbooks are written into a temporary folder, closed, read back and compared as rows of text,
// with tables of cases for cell types, sheet shapes, hidden sheets, formulas without a value and
// character references. What libxlsxwriter does not write itself is made by changing a part of the
// finished zip or by building a workbook from raw row XML. Closing has to come before any such
// change and before reading, because libxlsxwriter assembles the file only then. The expected rows
// are padded to a common width of at least two columns, so a lone value in A comes with an empty
// B.
struct CellCase {
    const char* name;
    // A plain function pointer is enough, as the case lambdas capture nothing. The file is passed
    // beside the sheet because formats are made from the workbook.
    void (*write)(XlsxFile& file, lxw_worksheet* sheet, lxw_row_t row);
    const char* expected;
};

// A case's index is also its row in the one sheet they share, which is how the test finds the
// expected text again.
const CellCase cell_cases[] = {
    {"whole number", [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_number(s, r, 0, 1, nullptr), "number"); }, "1"},
    {"eleven-digit whole number",
     [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_number(s, r, 0, 12345678901.0, nullptr), "number"); },
     "12345678901"},
    {"negative whole number",
     [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_number(s, r, 0, -3, nullptr), "number"); }, "-3"},
    {"half", [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_number(s, r, 0, 0.5, nullptr), "number"); }, "0.5"},
    {"fraction", [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_number(s, r, 0, 1.25, nullptr), "number"); },
     "1.25"},
    {"number beyond exact whole numbers",
     [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_number(s, r, 0, 1e20, nullptr), "number"); }, "1e+20"},
    {"date as its serial number",
     [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) {
         // No format is passed, and the day number itself is expected: 1 January 2024 is day
         // 45292, and 31 + 29 + 4 days later is 45356.
         lxw_datetime date{2024, 3, 5, 0, 0, 0};
         check(worksheet_write_datetime(s, r, 0, &date, nullptr), "date");
     },
     "45356"},
    {"formula with a number result",
     [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_formula_num(s, r, 0, "=1+2", nullptr, 3), "formula"); },
     "3"},
    {"formula with a text result",
     [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) {
         // libxlsxwriter calculates nothing: the last argument is stored as the formula's result,
         // and that stored text is what must be read.
         check(worksheet_write_formula_str(s, r, 0, "=\"TW\"&\"I1\"", nullptr, "TWI1"), "formula");
     },
     "TWI1"},
    {"true", [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_boolean(s, r, 0, 1, nullptr), "boolean"); }, "TRUE"},
    {"false", [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_boolean(s, r, 0, 0, nullptr), "boolean"); },
     "FALSE"},
    {"rich string",
     [](XlsxFile& f, lxw_worksheet* s, lxw_row_t r) {
         // The format belongs to the workbook, which frees it on closing, so nothing is released
         // here.
         lxw_format* bold = workbook_add_format(f.workbook());
         format_set_bold(bold);
         lxw_rich_string_tuple plain{nullptr, const_cast<char*>("TW")};
         lxw_rich_string_tuple strong{bold, const_cast<char*>("I123456B")};
         // The null entry ends the list for libxlsxwriter, which also wants at least two runs in a
         // rich string. The reader must join them: "TW" and "I123456B" give "TWI123456B".
         lxw_rich_string_tuple* runs[] = {&plain, &strong, nullptr};
         check(worksheet_write_rich_string(s, r, 0, runs, nullptr), "rich string");
     },
     "TWI123456B"},
    {"carriage return kept",
     [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_string(s, r, 0, "a\rb", nullptr), "string"); }, "a\rb"},
    {"spaces only",
     [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_string(s, r, 0, "  ", nullptr), "string"); }, "  "},
    {"Chinese text",
     [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_string(s, r, 0, "專利 檢索", nullptr), "string"); },
     "專利 檢索"},
};

TEST(FirstWorksheet, CellTextsReadAsTheyShow)
{
    const TemporaryFolder folder;
    const auto file = folder.file(u8"儲存格.xlsx");
    {
        XlsxFile xlsx(file);
        lxw_worksheet* sheet = xlsx.add_sheet();
        lxw_row_t row = 0;
        for (const auto& cell : cell_cases)
            cell.write(xlsx, sheet, row++);
        xlsx.close();
    }

    const Rows rows = tessivar::excel::read_first_worksheet(file);

    // Stops here on a wrong count, since the loop below indexes the rows by case number.
    ASSERT_EQ(rows.size(), std::size(cell_cases));
    for (std::size_t row = 0; row < std::size(cell_cases); ++row) {
        SCOPED_TRACE(cell_cases[row].name);
        EXPECT_EQ(rows[row], (std::vector<std::string>{cell_cases[row].expected, ""}));
    }
}

struct ShapeCase {
    const char* name;
    bool constant_memory;  // libxlsxwriter then writes inline strings instead of shared ones
    void (*write)(XlsxFile& file);
    Rows expected;
};

void write_text(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t column, const char* text)
{
    check(worksheet_write_string(sheet, row, column, text, nullptr), "string");
}

// Expected rows show the padding rules: gaps before the last value are kept as empty texts, so a
// single value in C2 yields two rows of three columns.
const ShapeCase shape_cases[] = {
    {"blank cells in the middle", false,
     [](XlsxFile& f) {
         // Row 2 is written before row 1. Outside constant memory mode libxlsxwriter keeps the
         // cells sorted, so the file still lists them in order.
         lxw_worksheet* s = f.add_sheet();
         write_text(s, 0, 0, "a");
         write_text(s, 2, 0, "c");
         write_text(s, 1, 1, "b");
     },
     {{"a", ""}, {"", "b"}, {"c", ""}}},
    {"column B longer than A", false,
     [](XlsxFile& f) {
         lxw_worksheet* s = f.add_sheet();
         write_text(s, 0, 0, "a");
         write_text(s, 0, 1, "x");
         write_text(s, 1, 1, "y");
         write_text(s, 2, 1, "z");
     },
     {{"a", "x"}, {"", "y"}, {"", "z"}}},
    {"column A longer than B", false,
     [](XlsxFile& f) {
         lxw_worksheet* s = f.add_sheet();
         for (lxw_row_t r = 0; r < 3; ++r)
             check(worksheet_write_number(s, r, 0, r + 1, nullptr), "number");
         write_text(s, 0, 1, "X");
     },
     {{"1", "X"}, {"2", ""}, {"3", ""}}},
    {"only column A still has column B", false,
     [](XlsxFile& f) {
         lxw_worksheet* s = f.add_sheet();
         write_text(s, 0, 0, "a");
         write_text(s, 1, 0, "b");
     },
     {{"a", ""}, {"b", ""}}},
    {"third column", false,
     [](XlsxFile& f) { write_text(f.add_sheet(), 1, 2, "c"); },
     {{"", "", ""}, {"", "", "c"}}},
    {"blank cell after the last value", false,
     [](XlsxFile& f) {
         lxw_worksheet* s = f.add_sheet();
         write_text(s, 0, 0, "a");
         // A blank cell is stored only when it has a format, hence the one made here. It sits in
         // D5, yet must neither add rows nor widen them: one row of two columns remains.
         check(worksheet_write_blank(s, 4, 3, workbook_add_format(f.workbook())), "blank");
     },
     {{"a", ""}}},
    {"empty worksheet", false, [](XlsxFile& f) { f.add_sheet(); }, {}},
    {"second worksheet left out", false,
     [](XlsxFile& f) {
         write_text(f.add_sheet("清單"), 0, 0, "first");
         // Placed in B1 rather than A1, so that mixing the two sheets would show up as "second"
         // beside "first".
         write_text(f.add_sheet("其他"), 0, 1, "second");
     },
     {{"first", ""}}},
    {"inline strings", true,
     [](XlsxFile& f) {
         // In constant memory mode a row is flushed once a later one is begun, so cells here must
         // be written in row order.
         lxw_worksheet* s = f.add_sheet();
         write_text(s, 0, 0, "TWI123456B");
         write_text(s, 1, 1, "Y");
     },
     {{"TWI123456B", ""}, {"", "Y"}}},
};

TEST(FirstWorksheet, CellsLineUpByColumn)
{
    const TemporaryFolder folder;
    for (const auto& shape : shape_cases) {
        SCOPED_TRACE(shape.name);
        // The same name serves each shape in turn, so the block below must finish one workbook
        // before it is read and then replaced by the next.
        const auto file = folder.file(u8"形狀.xlsx");
        {
            XlsxFile xlsx(file, shape.constant_memory);
            shape.write(xlsx);
            xlsx.close();
        }
        EXPECT_EQ(tessivar::excel::read_first_worksheet(file), shape.expected);
    }
}

// The workbook at `file` with every `from` of its xl/workbook.xml rewritten as `to`.
void rewrite_workbook_part(const std::filesystem::path& file, const std::string& from, const std::string& to)
{
    std::string workbook = support::read_zip_part(file, "xl/workbook.xml");
    // Moving on by the length of `to` steps over the new text, so a `to` that contains `from`
    // would not be replaced without end.
    for (std::size_t at = 0; (at = workbook.find(from, at)) != std::string::npos; at += to.size())
        workbook.replace(at, from.size(), to);
    // Appending to a copy of the path gives a sibling name such as "隱藏.xlsx.rewritten". The
    // original stays whole as the source of the copy until the rename replaces it.
    const std::filesystem::path rewritten = std::filesystem::path(file) += ".rewritten";
    support::copy_zip_with_part(file, rewritten, "xl/workbook.xml", workbook);
    std::filesystem::rename(rewritten, file);
}

TEST(FirstWorksheet, IsTheFirstVisibleOneOrTheFirstWhenEveryOneIsHidden)
{
    // libxlsxwriter hides every sheet asked but the active one, and only as "hidden".
    const std::string visible_first = R"(sheetId="1" r:id)";
    // Hides sheet 1 by hand when all sheets are to be hidden, as it stays the active one then. The
    // quote after the 1 keeps other sheet numbers from matching.
    const std::string hidden_first = R"(sheetId="1" state="hidden" r:id)";
    const struct {
        const char* name;
        std::vector<bool> hidden;  // of each sheet, each holding its own number in A1
        // The order counts: in the last case the first pair brings sheet 1 to "hidden", and the
        // second then turns both sheets to "veryHidden".
        std::vector<std::pair<std::string, std::string>> rewritten;  // in xl/workbook.xml, in turn
        std::size_t hidden_states;
        const char* expected;
    } cases[] = {
        {"every sheet visible", {false, false}, {}, 0, "1"},
        {"a hidden first sheet", {true, false}, {}, 1, "2"},
        {"two hidden sheets first", {true, true, false, false}, {}, 2, "3"},
        {"a very hidden first sheet", {true, false}, {{R"("hidden")", R"("veryHidden")"}}, 1, "2"},
        {"a hidden sheet after the first", {false, true}, {}, 1, "1"},
        {"every sheet hidden", {true, true}, {{visible_first, hidden_first}}, 2, "1"},
        {"every sheet very hidden", {true, true}, {{visible_first, hidden_first}, {R"("hidden")", R"("veryHidden")"}}, 2,
         "1"},
    };
    const TemporaryFolder folder;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto file = folder.file(u8"隱藏.xlsx");
        {
            XlsxFile xlsx(file);
            std::vector<lxw_worksheet*> sheets;
            for (std::size_t sheet = 0; sheet < row.hidden.size(); ++sheet) {
                sheets.push_back(xlsx.add_sheet());
                write_text(sheets.back(), 0, 0, std::to_string(sheet + 1).c_str());
            }
            const auto first_shown = std::ranges::find(row.hidden, false);
            // Sheet 1 is active by default and would stay visible, so the first sheet meant to be
            // shown is activated before any is hidden. For {true, true, false, false} that is
            // index 2, whose A1 holds "3". With no visible sheet, nothing is activated.
            if (first_shown != row.hidden.end())
                worksheet_activate(sheets[static_cast<std::size_t>(first_shown - row.hidden.begin())]);
            for (std::size_t sheet = 0; sheet < sheets.size(); ++sheet)
                if (row.hidden[sheet])
                    worksheet_hide(sheets[sheet]);
            xlsx.close();
        }
        for (const auto& [from, to] : row.rewritten)
            rewrite_workbook_part(file, from, to);
        const std::string workbook = support::read_zip_part(file, "xl/workbook.xml");
        std::size_t states = 0;
        for (std::size_t at = 0; (at = workbook.find("state=", at)) != std::string::npos; ++at)
            ++states;
        // Proves the workbook has the intended states before its reading is judged. Had the
        // rewrite for "every sheet hidden" matched nothing, sheet 1 would be visible and still
        // read as "1", and the case would pass without testing anything.
        ASSERT_EQ(states, row.hidden_states) << workbook;
        EXPECT_EQ(tessivar::excel::read_first_worksheet(file), (Rows{{row.expected, ""}}));
    }
}

TEST(FirstWorksheet, AFormulaWithoutAComputedValueReadsAsNothingAndIsNoted)
{
    using tessivar::excel::CellPosition;
    const TemporaryFolder folder;
    const auto written = folder.file(u8"公式.xlsx");
    {
        XlsxFile xlsx(written);
        lxw_worksheet* sheet = xlsx.add_sheet();
        write_text(sheet, 0, 0, "TWI111111B");
        // An empty result stands for a formula that was never calculated; the row stays in the
        // result because a later one holds a value.
        check(worksheet_write_formula_str(sheet, 1, 0, "=A9", nullptr, ""), "formula without a value");
        check(worksheet_write_formula_num(sheet, 2, 0, "=1+2", nullptr, 3), "formula with a value");
        // Nothing in row 4 has a value, so the expected rows end at the third, but the formula in
        // B4 must still be noted.
        check(worksheet_write_formula_str(sheet, 3, 1, "=B9", nullptr, ""), "formula without a value");
        xlsx.close();
    }
    const auto hand_made = folder.file(u8"手寫公式.xlsx");
    // A2 has a formula and no value element at all, while A5 has both and must not be noted. Rows
    // 1, 3 and 4 are absent from the XML and must come back as empty rows.
    excel_test::write_zip(hand_made, plain_workbook({R"(<row r="2"><c r="A2"><f>A9</f></c><c r="B2"><v>1</v></c></row>)"
                                                     R"(<row r="5"><c r="A5" t="str"><f>A9</f><v>TWI5B</v></c></row>)"}));
    const struct {
        const char* name;
        std::filesystem::path file;
        Rows rows;
        // Positions count from zero: A2 is row 1, column 0, and B4 is row 3, column 1.
        std::vector<CellPosition> formulas_without_value;
    } cases[] = {
        {"by libxlsxwriter, with an empty value", written,
         {{"TWI111111B", ""}, {"", ""}, {"3", ""}},
         {{.row = 1, .column = 0}, {.row = 3, .column = 1}}},
        {"without a value element", hand_made,
         {{"", ""}, {"", "1"}, {"", ""}, {"", ""}, {"TWI5B", ""}},
         {{.row = 1, .column = 0}}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const tessivar::excel::WorksheetContents contents = tessivar::excel::read_first_worksheet_contents(row.file);
        EXPECT_EQ(contents.rows, row.rows);
        EXPECT_EQ(contents.formulas_without_value, row.formulas_without_value);
    }
}

TEST(FirstWorksheet, ACharacterReferenceStandsForItsCharacterANulIncluded)
{
    // References may be decimal or hexadecimal, with either case of x. 1114112 is 0x110000, one
    // past the last Unicode code point, so that text stays as written, as do references without
    // digits.
    const struct {
        const char* written;   // as libxlsxwriter writes it, then its "&amp;#" made "&#"
        // A std::string, because a NUL would end a C string early: the length 11 is given as 4 + 1
        // + 6. The literals are split after the escape, or the digits that follow would be read as
        // part of it.
        std::string expected;
    } shared_cases[] = {
        {"TWI1&#0;23456B", std::string("TWI1\0" "23456B", 11)},
        {"TWI1&#x0;23456B", std::string("TWI1\0" "23456B", 11)},
        {"TWI1&#1;23456B", "TWI1\x01" "23456B"},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&#12354;&#x1F600;", "\u3042\U0001F600"},
        {"R&D", "R&D"},
        {"&#1114112;", "&#1114112;"},
        {"&#;&#x;", "&#;&#x;"},
    };
    const TemporaryFolder folder;
    const auto file = folder.file(u8"字元參照.xlsx");
    {
        XlsxFile xlsx(file);
        lxw_worksheet* sheet = xlsx.add_sheet();
        for (std::size_t row = 0; row < std::size(shared_cases); ++row)
            write_text(sheet, static_cast<lxw_row_t>(row), 0, shared_cases[row].written);
        xlsx.close();
    }
    // Works on the closed file, since libxlsxwriter escapes the ampersands it is given. "R&D" has
    // no "#" after its ampersand and so keeps its escape.
    support::make_character_references(file);
    const Rows rows = tessivar::excel::read_first_worksheet(file);
    ASSERT_EQ(rows.size(), std::size(shared_cases));
    for (std::size_t row = 0; row < std::size(shared_cases); ++row) {
        SCOPED_TRACE(shared_cases[row].written);
        EXPECT_EQ(rows[row][0], shared_cases[row].expected);
    }

    const auto hand_made = folder.file(u8"手寫字元參照.xlsx");
    // These cells hold references outside shared strings: in inline text, a formula's text, a
    // number and attributes. In CDATA they are plain characters and stay as written. "1&#48;"
    // reads as 10, since 48 is the digit 0. In the last row "&#65;5" is A5 and "&#115;" is "s",
    // which makes the value 0 an index into the shared strings and gives "<s>".
    excel_test::write_zip(hand_made, plain_workbook({R"(<row><c t="inlineStr"><is><t>TWI1&#0;23456B</t></is></c></row>)"
                                                     R"(<row><c t="str"><f>A9</f><v>a&#0;b</v></c></row>)"
                                                     R"(<row><c t="inlineStr"><is><t><![CDATA[&#0;&amp;]]></t></is></c></row>)"
                                                     R"(<row><c><v>1&#48;</v></c></row>)"
                                                     R"(<row><c r="&#65;5" t="&#115;"><v>0</v></c></row>)"},
                                                    "<si><t>&lt;s&gt;</t></si>"));
    EXPECT_EQ(tessivar::excel::read_first_worksheet(hand_made),
              (Rows{{std::string("TWI1\0" "23456B", 11), ""}, {std::string("a\0b", 3), ""}, {"&#0;&amp;", ""}, {"10", ""},
                    {"<s>", ""}}));
}

}  // namespace
