// Workbooks written by libxlsxwriter, read back through read_first_worksheet.

#include "workbook_files.hpp"

#include <toolkit/excel/workbook_rows.hpp>

#include <gtest/gtest.h>

#include <iterator>

namespace {

using excel_test::check;
using excel_test::TemporaryFolder;
using excel_test::Rows;
using excel_test::XlsxFile;

struct CellCase {
    const char* name;
    void (*write)(XlsxFile& file, lxw_worksheet* sheet, lxw_row_t row);
    const char* expected;
};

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
         lxw_datetime date{2024, 3, 5, 0, 0, 0};
         check(worksheet_write_datetime(s, r, 0, &date, nullptr), "date");
     },
     "45356"},
    {"formula with a number result",
     [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_formula_num(s, r, 0, "=1+2", nullptr, 3), "formula"); },
     "3"},
    {"formula with a text result",
     [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) {
         check(worksheet_write_formula_str(s, r, 0, "=\"TW\"&\"I1\"", nullptr, "TWI1"), "formula");
     },
     "TWI1"},
    {"true", [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_boolean(s, r, 0, 1, nullptr), "boolean"); }, "TRUE"},
    {"false", [](XlsxFile&, lxw_worksheet* s, lxw_row_t r) { check(worksheet_write_boolean(s, r, 0, 0, nullptr), "boolean"); },
     "FALSE"},
    {"rich string",
     [](XlsxFile& f, lxw_worksheet* s, lxw_row_t r) {
         lxw_format* bold = workbook_add_format(f.workbook());
         format_set_bold(bold);
         lxw_rich_string_tuple plain{nullptr, const_cast<char*>("TW")};
         lxw_rich_string_tuple strong{bold, const_cast<char*>("I123456B")};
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

const ShapeCase shape_cases[] = {
    {"blank cells in the middle", false,
     [](XlsxFile& f) {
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
         check(worksheet_write_blank(s, 4, 3, workbook_add_format(f.workbook())), "blank");
     },
     {{"a", ""}}},
    {"empty worksheet", false, [](XlsxFile& f) { f.add_sheet(); }, {}},
    {"second worksheet left out", false,
     [](XlsxFile& f) {
         write_text(f.add_sheet("清單"), 0, 0, "first");
         write_text(f.add_sheet("其他"), 0, 1, "second");
     },
     {{"first", ""}}},
    {"inline strings", true,
     [](XlsxFile& f) {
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
        const auto file = folder.file(u8"形狀.xlsx");
        {
            XlsxFile xlsx(file, shape.constant_memory);
            shape.write(xlsx);
            xlsx.close();
        }
        EXPECT_EQ(tessivar::excel::read_first_worksheet(file), shape.expected);
    }
}

}  // namespace
