#include <support/list_file.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include <xlsxwriter.h>

#include <stdexcept>

namespace support {

void write_list(const std::filesystem::path& path, const std::vector<ListRow>& rows)
{
    lxw_workbook* workbook = workbook_new(tessivar::utf8_of(path).c_str());
    if (!workbook)
        throw std::runtime_error("cannot create " + tessivar::utf8_of(path));
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const auto index = static_cast<lxw_row_t>(row);
        if (rows[row].number)
            worksheet_write_string(sheet, index, 0, rows[row].number->c_str(), nullptr);
        if (rows[row].relevance)
            worksheet_write_string(sheet, index, 1, rows[row].relevance->c_str(), nullptr);
    }
    if (workbook_close(workbook) != LXW_NO_ERROR)
        throw std::runtime_error("cannot write " + tessivar::utf8_of(path));
}

}  // namespace support
