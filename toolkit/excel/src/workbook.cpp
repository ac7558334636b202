/*
 * Follows the package's relationships from the root to the workbook, and from the workbook to its
 * worksheets and shared strings. locate_workbook_parts first finds the workbook, then loads its
 * relationships, and only then walks the sheet list, since each sheet names its part merely by
 * relationship id. The result holds part names alone; no worksheet is opened here.
 */
#include "workbook.hpp"

#include <toolkit/package/package_error.hpp>
#include <toolkit/package/relationships.hpp>
#include <toolkit/package/xml_part.hpp>

#include <map>
#include <optional>

namespace tessivar::excel {

namespace {

// The usual place of the workbook, for packages whose producer left out the package relationships.
constexpr std::string_view conventional_workbook = "xl/workbook.xml";

// Why a package holds no readable workbook.
namespace texts {
constexpr std::string_view no_workbook = "ZIP 檔案中沒有活頁簿，不是試算表";
constexpr std::string_view no_sheets = "活頁簿中沒有工作表";
// The part's name is not in the pattern because PackageError is given it separately.
constexpr std::string_view unknown_relationship = "關聯 %1 不存在";  // of the workbook part
}  // namespace texts

// The internal relationships of part `source` by id; none when it has no relationships part.
std::map<std::string, package::Relationship> relationships_of(const package::PartStore& parts, std::string_view source)
{
    const std::string name = package::relationships_part_of(source);
    std::map<std::string, package::Relationship> relationships;
    if (!parts.contains(name))
        return relationships;
    pugi::xml_document document;
    package::parse_part(document, parts.bytes(name), name);
    // emplace leaves an existing entry alone, so the first relationship with a given id wins.
    for (package::Relationship& relationship : package::Relationships(document, source).internal())
        relationships.emplace(relationship.id, std::move(relationship));
    return relationships;
}

// A relationship counts only if its part is really present; otherwise the search goes on, in id
// order, and then tries the conventional place. A dangling root relationship therefore does not
// hide a workbook stored at "xl/workbook.xml".
std::string find_workbook(const package::PartStore& parts)
{
    for (const auto& [id, relationship] : relationships_of(parts, ""))
        if (package::has_relationship_kind(relationship.type, "officeDocument") && parts.contains(relationship.part))
            return relationship.part;
    if (parts.contains(conventional_workbook))
        return std::string(conventional_workbook);
    throw package::PackageError(texts::no_workbook);
}

// Whether the workbook's `sheet` element hides its sheet from the user.
bool is_hidden(pugi::xml_node sheet)
{
    const std::string_view state = package::attribute_named(sheet, "state").value();
    return state == "hidden" || state == "veryHidden";
}

}  // namespace

WorkbookParts locate_workbook_parts(const package::PartStore& parts)
{
    const std::string workbook = find_workbook(parts);
    const auto relationships = relationships_of(parts, workbook);

    WorkbookParts located;
    // The map is ordered by id, so with several shared string relationships the one with the
    // lowest id is taken.
    for (const auto& [id, relationship] : relationships) {
        if (package::has_relationship_kind(relationship.type, "sharedStrings")) {
            located.shared_strings = relationship.part;
            break;
        }
    }

    pugi::xml_document document;
    package::parse_part(document, parts.bytes(workbook), workbook);
    // A part can be well-formed XML and still be something else, so the root element decides.
    if (package::local_name(document.document_element().name()) != "workbook")
        throw package::PackageError(texts::no_workbook);
    const pugi::xml_node sheets = package::child_named(document.document_element(), "sheets");
    std::optional<std::size_t> first_visible;
    package::for_each_child_named(sheets, "sheet", [&](pugi::xml_node sheet) {
        const std::string id = package::attribute_named(sheet, "id").value();
        const auto found = relationships.find(id);
        // This check precedes the one on the kind, so an unknown id fails the whole read whatever
        // sort of sheet it was meant for.
        if (found == relationships.end())
            throw package::PackageError(workbook, package::fill_pattern(texts::unknown_relationship, {id}));
        if (!package::has_relationship_kind(found->second.type, "worksheet"))
            return;
        // The size before push_back is the index this sheet is about to get. With a hidden
        // worksheet, a chart sheet and a visible worksheet, the chart sheet returns earlier and
        // takes no index, so first_visible becomes 1.
        if (!first_visible && !is_hidden(sheet))
            first_visible = located.worksheets.size();
        located.worksheets.push_back(found->second.part);
    });
    if (located.worksheets.empty())
        throw package::PackageError(texts::no_sheets);
    located.first_visible = first_visible.value_or(0);
    return located;
}

}  // namespace tessivar::excel
