/*
 * Writes a small .xlsx list with the numbers in the first column and the relevance in the second,
 * and can afterwards turn escaped character references in its texts into real ones. The second
 * step edits the finished archive, because the library escapes every ampersand it is given.
 */
#include <support/list_file.hpp>
#include <support/zip_part.hpp>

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
        // The formula cell is stored with an empty text as its result. A row without a number
        // leaves the first cell out, whatever formula_without_value says.
        if (rows[row].number && rows[row].formula_without_value)
            worksheet_write_formula_str(sheet, index, 0, rows[row].number->c_str(), nullptr, "");
        else if (rows[row].number)
            worksheet_write_string(sheet, index, 0, rows[row].number->c_str(), nullptr);
        if (rows[row].relevance)
            worksheet_write_string(sheet, index, 1, rows[row].relevance->c_str(), nullptr);
    }
    // workbook_close writes the file and also frees the workbook, so the pointer must not be used
    // after it.
    if (workbook_close(workbook) != LXW_NO_ERROR)
        throw std::runtime_error("cannot write " + tessivar::utf8_of(path));
}

void make_character_references(const std::filesystem::path& path)
{
    const std::string part = "xl/sharedStrings.xml";
    std::string strings = read_zip_part(path, part);
    // The six characters "&amp;#" shrink to "&#": "&amp;#65;" becomes "&#65;", which an XML reader
    // takes as "A". The step of 1 moves past the new ampersand.
    for (std::size_t at = 0; (at = strings.find("&amp;#", at)) != std::string::npos; ++at)
        strings.replace(at, 6, "&#");
    // The copy gets a name of its own beside the original, so that the source is not its own
    // target, and then takes its place by a rename within the folder.
    const std::filesystem::path rewritten = std::filesystem::path(path) += ".rewritten";
    copy_zip_with_part(path, rewritten, part, strings);
    std::filesystem::rename(rewritten, path);
}

}  // namespace support
