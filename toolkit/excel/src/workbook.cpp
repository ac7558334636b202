#include "workbook.hpp"

#include "package.hpp"
#include "read_fault.hpp"
#include "relationships.hpp"
#include "texts.hpp"
#include "xml_part.hpp"

namespace tessivar::excel {

namespace {

// The usual place of the workbook, for packages whose producer left out the package relationships.
constexpr std::string_view conventional_workbook = "xl/workbook.xml";

std::string find_workbook(const Package& package)
{
    for (const auto& [id, relationship] : read_relationships(package, ""))
        if (has_relationship_kind(relationship.type, "officeDocument") && package.contains(relationship.target))
            return relationship.target;
    if (package.contains(conventional_workbook))
        return std::string(conventional_workbook);
    throw ReadFault(texts::no_workbook);
}

}  // namespace

WorkbookParts locate_workbook_parts(const Package& package)
{
    const std::string workbook = find_workbook(package);
    const auto relationships = read_relationships(package, workbook);

    WorkbookParts parts;
    for (const auto& [id, relationship] : relationships) {
        if (has_relationship_kind(relationship.type, "sharedStrings")) {
            parts.shared_strings = relationship.target;
            break;
        }
    }

    pugi::xml_document document;
    load_part_xml(document, package.read(workbook), workbook);
    if (local_name(document.document_element().name()) != "workbook")
        throw ReadFault(texts::no_workbook);
    for_each_child_named(child_named(document.document_element(), "sheets"), "sheet", [&](pugi::xml_node sheet) {
        const std::string id = attribute_named(sheet, "id").value();
        const auto found = relationships.find(id);
        if (found == relationships.end())
            throw ReadFault(texts::unknown_relationship, {workbook, id});
        if (has_relationship_kind(found->second.type, "worksheet"))
            parts.worksheets.push_back(found->second.target);
    });
    if (parts.worksheets.empty())
        throw ReadFault(texts::no_sheets);
    return parts;
}

}  // namespace tessivar::excel
