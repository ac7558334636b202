#pragma once
// Reads the cell texts of an .xlsx workbook, sheet by sheet and column by column.

#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tessivar {

// A workbook that cannot be read; the text names the file and the reason.
class ExcelError : public std::runtime_error {
public:
    ExcelError(const std::string& text, std::string reason) : std::runtime_error(text), reason_(std::move(reason)) {}
    // Why the workbook could not be read, without the file's name.
    const std::string& reason() const noexcept { return reason_; }

private:
    std::string reason_;
};

class Excel_Model {
public:
    // Every worksheet in workbook order; each a list of columns (A, B, ...), each a list of cell texts top to bottom.
    // Every sheet has at least columns A and B; all its columns run from row 1 to its last row with a value,
    // a missing cell giving "". Numbers read as the General format shows them (dates as their serial number),
    // booleans as TRUE/FALSE, formulas as their cached result. Throws ExcelError.
    std::vector<std::vector<std::vector<std::string>>> get_excel(const std::filesystem::path& path) const;
};

}  // namespace tessivar
