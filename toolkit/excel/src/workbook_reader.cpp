/*
 * Reads a workbook file into the cell contents of its first visible worksheet. The package is
 * loaded, its parts located and the shared strings copied out before any sheet is read, because
 * cells refer to those strings by index. Package errors raised on the way leave as ExcelError.
 */
#include <toolkit/excel/workbook_rows.hpp>

#include "string_items.hpp"
#include "workbook.hpp"
#include "worksheet.hpp"

#include <toolkit/package/package_error.hpp>
#include <toolkit/package/xml_part.hpp>

namespace tessivar::excel {

namespace {

constexpr std::string_view cannot_read = "無法讀取試算表 ";

// The part `name`, parsed for the time it is read rather than kept with the package; its references
// are resolved as its texts are read, so that a "&#0;" cannot cut a cell's text short.
void parse(pugi::xml_document& document, const package::PartStore& parts, const std::string& name)
{
    package::parse_part(document, parts.bytes(name), name, package::References::kept);
}

std::vector<std::string> shared_strings_of(const package::PartStore& parts, const WorkbookParts& located)
{
    // Without a table the list is empty, so any cell that refers to a shared string is refused by
    // read_worksheet.
    if (!located.shared_strings)
        return {};
    pugi::xml_document document;
    parse(document, parts, *located.shared_strings);
    return read_shared_strings(document);
}

}  // namespace

WorksheetContents read_first_worksheet_contents(const std::filesystem::path& workbook)
{
    try {
        const package::PartStore parts = package::PartStore::read(workbook);
        const WorkbookParts located = locate_workbook_parts(parts);
        const std::vector<std::string> shared_strings = shared_strings_of(parts, located);

        WorksheetContents first;
        // One budget serves all sheets, so the limits apply to the workbook as a whole, hidden
        // sheets included.
        ReadBudget budget;
        // Every worksheet is read though one is returned, so a fault in any of them fails the
        // call.
        for (std::size_t sheet = 0; sheet < located.worksheets.size(); ++sheet) {
            const std::string& part = located.worksheets[sheet];
            pugi::xml_document document;
            parse(document, parts, part);
            WorksheetContents contents = read_worksheet(document, part, shared_strings, budget);
            if (sheet == located.first_visible)
                first = std::move(contents);
        }
        return first;
    } catch (const package::PackageError& fault) {
        // The bare reason travels beside the full message, so a caller can use either.
        throw ExcelError(package::failure_text(cannot_read, workbook, fault.what()), workbook, fault.what());
    }
}

std::vector<CellRow> read_first_worksheet(const std::filesystem::path& workbook)
{
    return read_first_worksheet_contents(workbook).rows;
}

}  // namespace tessivar::excel
