#pragma once
// Workbooks (.xlsx) as rows of cell texts: the first worksheet of a workbook read, and rows
// written as a new workbook under a name that is never taken twice.

#include <toolkit/excel/excel_error.hpp>

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar::excel {

// One row's cell texts from column A on.
using CellRow = std::vector<std::string>;

// A zero-based position on a sheet: A1 is row 0, column 0.
struct CellPosition {
    std::size_t row = 0;
    std::size_t column = 0;

    bool operator==(const CellPosition&) const = default;
};

// What a worksheet holds.
struct WorksheetContents {
    std::vector<CellRow> rows;
    // The cells holding a formula without a cached result (no value, or an empty one, as a program
    // that writes formulas without computing them leaves them), in sheet order; "" in `rows`.
    std::vector<CellPosition> formulas_without_value;
};

// The workbook's first visible worksheet in workbook order (a sheet whose state is "hidden" or
// "veryHidden" is passed over; when every one is, the first): its rows from row 1 to its last row
// with a value, every row holding the cells of columns A to the sheet's last column with a value,
// and at least A and B, a missing cell giving "". Numbers read as the General format shows them
// (dates as their serial number), booleans as TRUE/FALSE, formulas as their cached result. A
// character reference stands for its character, "&#0;" for a NUL kept in the text. Every worksheet
// is read against one cap on cells and text, so a workbook with any sheet that cannot be read is
// refused. Throws ExcelError naming the file and the reason.
WorksheetContents read_first_worksheet_contents(const std::filesystem::path& workbook);

// The rows of read_first_worksheet_contents.
std::vector<CellRow> read_first_worksheet(const std::filesystem::path& workbook);

// Writes `rows` ("" leaves a cell empty) as text cells from row 1 of one worksheet, each column
// that holds a text as wide as its widest (text_width) and one character more, to
// `folder/stem.xlsx`, or `stem (2).xlsx`, `stem (3).xlsx`, ... when the name is taken; never
// overwrites a file and never leaves a partial one. Returns the path written. Throws ExcelError
// naming the path and the reason.
std::filesystem::path save_new_workbook(const std::filesystem::path& folder, std::string_view stem,
                                        const std::vector<CellRow>& rows);

}  // namespace tessivar::excel
