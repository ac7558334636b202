#pragma once
// Workbooks (.xlsx) as rows of cell texts: the first worksheet of a workbook read, and rows
// written as a new workbook under a name that is never taken twice.

#include <toolkit/excel/excel_error.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar::excel {

// One row's cell texts from column A on.
using CellRow = std::vector<std::string>;

// The rows of the workbook's first worksheet in workbook order, from row 1 to its last row with
// a value; every row holds the cells of columns A to the sheet's last column with a value, and
// at least A and B, a missing cell giving "". Numbers read as the General format shows them
// (dates as their serial number), booleans as TRUE/FALSE, formulas as their cached result.
// Every worksheet is read against one cap on cells and text, so a workbook with any sheet that
// cannot be read is refused. Throws ExcelError naming the file and the reason.
std::vector<CellRow> read_first_worksheet(const std::filesystem::path& workbook);

// Writes `rows` ("" leaves a cell empty) as text cells from row 1 of one worksheet, each column
// that holds a text as wide as its widest (text_width) and one character more, to
// `folder/stem.xlsx`, or `stem (2).xlsx`, `stem (3).xlsx`, ... when the name is taken; never
// overwrites a file and never leaves a partial one. Returns the path written. Throws ExcelError
// naming the path and the reason.
std::filesystem::path save_new_workbook(const std::filesystem::path& folder, std::string_view stem,
                                        const std::vector<CellRow>& rows);

}  // namespace tessivar::excel
