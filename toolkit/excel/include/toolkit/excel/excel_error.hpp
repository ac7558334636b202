#pragma once
// The error of the spreadsheet toolkit: a workbook that cannot be read or written.

#include <toolkit/errors/error.hpp>

#include <filesystem>
#include <string>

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

}  // namespace tessivar
