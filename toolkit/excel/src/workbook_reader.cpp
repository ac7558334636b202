#include <toolkit/excel/workbook_rows.hpp>

#include "string_items.hpp"
#include "workbook.hpp"
#include "worksheet.hpp"

#include <toolkit/package/package_error.hpp>
#include <toolkit/package/xml_part.hpp>

namespace tessivar::excel {

namespace {

constexpr std::string_view cannot_read = "無法讀取試算表 ";

// The part `name`, parsed for the time it is read rather than kept with the package.
void parse(pugi::xml_document& document, const package::PartStore& parts, const std::string& name)
{
    package::parse_part(document, parts.bytes(name), name);
}

std::vector<std::string> shared_strings_of(const package::PartStore& parts, const WorkbookParts& located)
{
    if (!located.shared_strings)
        return {};
    pugi::xml_document document;
    parse(document, parts, *located.shared_strings);
    return read_shared_strings(document);
}

}  // namespace

std::vector<CellRow> read_first_worksheet(const std::filesystem::path& workbook)
{
    try {
        const package::PartStore parts = package::PartStore::read(workbook);
        const WorkbookParts located = locate_workbook_parts(parts);
        const std::vector<std::string> shared_strings = shared_strings_of(parts, located);

        std::vector<CellRow> first;
        ReadBudget budget;
        for (std::size_t sheet = 0; sheet < located.worksheets.size(); ++sheet) {
            const std::string& part = located.worksheets[sheet];
            pugi::xml_document document;
            parse(document, parts, part);
            std::vector<CellRow> rows = read_worksheet(document, part, shared_strings, budget);
            if (sheet == 0)
                first = std::move(rows);
        }
        return first;
    } catch (const package::PackageError& fault) {
        throw ExcelError(package::failure_text(cannot_read, workbook, fault.what()), workbook, fault.what());
    }
}

}  // namespace tessivar::excel
