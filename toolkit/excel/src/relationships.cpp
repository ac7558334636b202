/*
 * Turns the .rels part belonging to a package part into a map from relationship id to type and
 * resolved target. read_relationships derives the .rels name from the source, parses that part and
 * passes each internal target through resolve_target, so callers get names they can look up in the
 * package directly. The package root is the empty source, which has an empty folder.
 */
#include "relationships.hpp"

#include "package.hpp"
#include "xml_part.hpp"

#include <vector>

namespace tessivar::excel {

namespace {

std::string_view folder_of(std::string_view part)
{
    const auto slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : part.substr(0, slash + 1);
}

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels", and "" gives "_rels/.rels".
std::string relationships_part_of(std::string_view source)
{
    const auto folder = folder_of(source);
    return std::string(folder) + "_rels/" + std::string(source.substr(folder.size())) + ".rels";
}

}  // namespace

std::map<std::string, Relationship> read_relationships(const Package& package, std::string_view source)
{
    const std::string part = relationships_part_of(source);
    std::map<std::string, Relationship> relationships;
    if (!package.contains(part))
        return relationships;

    pugi::xml_document document;
    load_part_xml(document, package.read(part), part);
    for_each_child_named(document.document_element(), "Relationship", [&](pugi::xml_node node) {
        // An external target is not a part of the package, so it must not be resolved as a part
        // name.
        if (std::string_view(attribute_named(node, "TargetMode").value()) == "External")
            return;
        // Assignment through the subscript means a repeated Id keeps its last relationship.
        relationships[attribute_named(node, "Id").value()] =
            Relationship{attribute_named(node, "Type").value(), resolve_target(source, attribute_named(node, "Target").value())};
    });
    return relationships;
}

bool has_relationship_kind(std::string_view type, std::string_view kind)
{
    // The size test comes first because it keeps the index of the slash from wrapping below zero.
    // The slash itself stops a kind from matching the tail of a longer word.
    return type.size() > kind.size() && type.ends_with(kind) && type[type.size() - kind.size() - 1] == '/';
}

std::string resolve_target(std::string_view source, std::string_view target)
{
    const std::string joined = target.starts_with('/') ? std::string(target.substr(1))
                                                       : std::string(folder_of(source)) + std::string(target);
    std::vector<std::string_view> segments;
    std::string_view rest = joined;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // From "xl/worksheets/sheet1.xml", "../sharedStrings.xml" drops "worksheets" and yields
        // "xl/sharedStrings.xml". A ".." with nothing left to drop is ignored, so the result never
        // climbs above the root.
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
    }
    std::string part;
    for (const auto segment : segments) {
        if (!part.empty())
            part += '/';
        part += segment;
    }
    return part;
}

}  // namespace tessivar::excel
