#include <toolkit/excel/workbook_rows.hpp>

#include <toolkit/platform/new_file.hpp>
#include <toolkit/package/package_error.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <xlsxwriter.h>

namespace tessivar::excel {
namespace {

constexpr std::string_view cannot_write = "無法寫入試算表 ";
constexpr std::string_view names_taken = "同名的試算表太多";

lxw_error write_cells(lxw_worksheet* sheet, const std::vector<CellRow>& rows)
{
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            const std::string& text = rows[row][column];
            if (text.empty())
                continue;
            const lxw_error result = worksheet_write_string(sheet, static_cast<lxw_row_t>(row),
                                                            static_cast<lxw_col_t>(column), text.c_str(), nullptr);
            if (result != LXW_NO_ERROR)
                return result;
        }
    return LXW_NO_ERROR;
}

// libxlsxwriter's reason, or "" when the workbook is written.
std::string write_rows(const std::filesystem::path& file, const std::vector<CellRow>& rows)
{
    // libxlsxwriter opens the file by a char* name: UTF-8 here, but on Windows the C runtime
    // reads such a name in the ANSI code page, so a name outside it cannot be written there.
    lxw_workbook* workbook = workbook_new(utf8_of(file).c_str());
    if (!workbook)
        return lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED);
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    const lxw_error written = sheet ? write_cells(sheet, rows) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    const lxw_error closed = workbook_close(workbook);
    if (written != LXW_NO_ERROR)
        return lxw_strerror(written);
    if (closed != LXW_NO_ERROR)
        return lxw_strerror(closed);
    return {};
}

}  // namespace

std::filesystem::path save_new_workbook(const std::filesystem::path& folder, std::string_view stem,
                                        const std::vector<CellRow>& rows)
{
    try {
        return write_new_file(folder, stem, ".xlsx",
                              [&](const std::filesystem::path& temporary) { return write_rows(temporary, rows); });
    } catch (const NewFileError& error) {
        const std::string reason = error.kind() == ErrorKind::names_taken ? std::string(names_taken) : error.detail();
        throw ExcelError(package::failure_text(cannot_write, error.path(), reason), error.path(), reason);
    }
}

}  // namespace tessivar::excel
