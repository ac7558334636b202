#include <toolkit/excel/workbook_rows.hpp>

#include <toolkit/platform/new_file.hpp>
#include <toolkit/package/package_error.hpp>
#include <toolkit/platform/utf8_path.hpp>
#include <toolkit/excel/text_width.hpp>

#include <algorithm>

#include <xlsxwriter.h>

namespace tessivar::excel {
namespace {

constexpr std::string_view cannot_write = "無法寫入試算表 ";
constexpr std::string_view names_taken = "同名的試算表太多";
// Room for the cell's margins beside its longest text, in characters.
constexpr double column_margin = 1;
// The widest column a spreadsheet allows, in characters.
constexpr double widest_column = 255;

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

// Sets each column that holds a text as wide as its longest one, so that no text is cut off.
lxw_error set_column_widths(lxw_worksheet* sheet, const std::vector<CellRow>& rows)
{
    std::vector<std::size_t> widths;
    for (const CellRow& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t column = 0; column < row.size(); ++column)
            widths[column] = std::max(widths[column], text_width(row[column]));
    }
    for (std::size_t column = 0; column < widths.size(); ++column) {
        if (widths[column] == 0)
            continue;
        const double width = std::min(static_cast<double>(widths[column]) + column_margin, widest_column);
        const auto index = static_cast<lxw_col_t>(column);
        const lxw_error result = worksheet_set_column(sheet, index, index, width, nullptr);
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
    lxw_error written = sheet ? write_cells(sheet, rows) : LXW_ERROR_MEMORY_MALLOC_FAILED;
    if (written == LXW_NO_ERROR)
        written = set_column_widths(sheet, rows);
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
