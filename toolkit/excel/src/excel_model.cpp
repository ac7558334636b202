/*
 * Reads a workbook into cell texts in one pass: the package is loaded, its parts are located, the
 * shared strings are read, and then each worksheet is parsed in workbook order. The shared strings
 * come first because every worksheet is read with them at hand.
 */
#include <toolkit/excel/excel_model.hpp>

#include "string_items.hpp"
#include "workbook.hpp"
#include "worksheet.hpp"

#include <toolkit/package/package_error.hpp>
#include <toolkit/package/xml_part.hpp>

namespace tessivar {

namespace {

constexpr std::string_view cannot_read = "無法讀取試算表 ";

// The part `name`, parsed for the time it is read rather than kept with the package.
void parse(pugi::xml_document& document, const package::PartStore& parts, const std::string& name)
{
    package::parse_part(document, parts.bytes(name), name);
}

std::vector<std::string> shared_strings_of(const package::PartStore& parts, const excel::WorkbookParts& located)
{
    // A workbook may have no shared strings part, for instance when it holds only numbers; an
    // empty list then stands in.
    if (!located.shared_strings)
        return {};
    pugi::xml_document document;
    parse(document, parts, *located.shared_strings);
    return excel::read_shared_strings(document);
}

}  // namespace

std::vector<std::vector<std::vector<std::string>>> Excel_Model::get_excel(const std::filesystem::path& path) const
{
    try {
        const package::PartStore parts = package::PartStore::read(path);
        const excel::WorkbookParts located = excel::locate_workbook_parts(parts);
        const std::vector<std::string> shared_strings = shared_strings_of(parts, located);

        std::vector<excel::Sheet> sheets;
        // Declared outside the loop because the caps hold for the whole workbook; one budget per
        // sheet would start the count afresh each time.
        excel::ReadBudget budget;
        for (const auto& part : located.worksheets) {
            // Lives for one iteration, so only one worksheet's parsed tree is in memory at a time.
            pugi::xml_document document;
            parse(document, parts, part);
            sheets.push_back(excel::read_worksheet(document, part, shared_strings, budget));
        }
        return sheets;
    } catch (const package::PackageError& fault) {
        // A package fault from any step above leaves as an ExcelError, with the path and the bare
        // reason kept apart from the full text.
        throw ExcelError(package::failure_text(cannot_read, path, fault.what()), path, fault.what());
    }
}

}  // namespace tessivar
