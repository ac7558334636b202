#pragma once
// Reads the cell texts of an .xlsx workbook, sheet by sheet and column by column, and writes
// rows of texts as a new workbook under a name that is never taken twice.

#include <toolkit/errors/error.hpp>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar {

// A workbook that cannot be read or written, of kind workbook_failed; the text names the file and
// the reason, which are also kept apart as its path and detail.
class ExcelError : public Error {
public:
    ExcelError(const std::string& text, const std::filesystem::path& file, const std::string& reason)
        : Error(ErrorKind::workbook_failed, text, {.path = file, .detail = reason})
    {
    }
};

class Excel_Model {
public:
    // Every worksheet in workbook order; each a list of columns (A, B, ...), each a list of cell texts top to bottom.
    // Every sheet has at least columns A and B; all its columns run from row 1 to its last row with a value,
    // a missing cell giving "". Numbers read as the General format shows them (dates as their serial number),
    // booleans as TRUE/FALSE, formulas as their cached result. Throws ExcelError.
    std::vector<std::vector<std::vector<std::string>>> get_excel(const std::filesystem::path& path) const;

    // Writes `rows` (each its cell texts from column A; "" leaves a cell empty) as text cells from row 1
    // of one worksheet, to `folder/stem.xlsx`, or `stem (2).xlsx`, `stem (3).xlsx`, ... when the name
    // is taken; never overwrites a file and never leaves a partial one. Returns the path written.
    // Throws ExcelError naming the path and the reason.
    std::filesystem::path save_new(const std::filesystem::path& folder, std::string_view stem,
                                   const std::vector<std::vector<std::string>>& rows) const;
};

}  // namespace tessivar
