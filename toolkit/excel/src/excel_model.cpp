#include <tessivar/excel_model.hpp>
#include <tessivar/utf8_path.hpp>

#include "limits.hpp"
#include "package.hpp"
#include "read_fault.hpp"
#include "string_items.hpp"
#include "texts.hpp"
#include "workbook.hpp"
#include "worksheet.hpp"
#include "xml_part.hpp"

namespace tessivar {

namespace {

std::vector<std::string> shared_strings_of(const excel::Package& package, const excel::WorkbookParts& parts)
{
    if (!parts.shared_strings)
        return {};
    pugi::xml_document document;
    excel::load_part_xml(document, package.read(*parts.shared_strings), *parts.shared_strings);
    return excel::read_shared_strings(document);
}

}  // namespace

std::vector<std::vector<std::vector<std::string>>> Excel_Model::get_excel(const std::filesystem::path& path) const
{
    try {
        const excel::Package package(path);
        const excel::WorkbookParts parts = excel::locate_workbook_parts(package);
        const std::vector<std::string> shared_strings = shared_strings_of(package, parts);

        std::vector<excel::Sheet> sheets;
        std::uint64_t cell_budget = excel::max_cells;
        for (const auto& part : parts.worksheets) {
            pugi::xml_document document;
            excel::load_part_xml(document, package.read(part), part);
            sheets.push_back(excel::read_worksheet(document, part, shared_strings, cell_budget));
        }
        return sheets;
    } catch (const excel::ReadFault& fault) {
        throw ExcelError(std::string(excel::texts::cannot_read) + utf8_of(path) +
                             std::string(excel::texts::reason_separator) + fault.what(),
                         fault.what());
    }
}

}  // namespace tessivar
