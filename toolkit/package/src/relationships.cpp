/*
 * Works out which package parts a source part points to and adds new links to its relationships
 * XML. Construction finds or creates the root element and collects the ids in use. Lookups walk
 * the tree afresh on each call, so they also see what was added since, while additions keep the id
 * set and counter in step with the tree. Resolved targets are names from the package root, without
 * a leading slash.
 */
#include <toolkit/package/relationships.hpp>

#include <toolkit/package/xml_part.hpp>

#include <algorithm>
#include <charconv>

namespace tessivar::package {
namespace {

constexpr const char* relationships_namespace = "http://schemas.openxmlformats.org/package/2006/relationships";

// Keeps the trailing slash, so a name can be appended directly: "xl/workbook.xml" gives "xl/", and
// a part at the root gives an empty view.
std::string_view folder_of(std::string_view part)
{
    const auto slash = part.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : part.substr(0, slash + 1);
}

// The number N of an id "rIdN", or 0.
std::uint64_t number_of(std::string_view id)
{
    std::uint64_t number = 0;
    if (!id.starts_with("rId"))
        return 0;
    const auto [end, error] = std::from_chars(id.data() + 3, id.data() + id.size(), number);
    // The end check matters because from_chars stops at the first non-digit without an error:
    // "rId7a" would otherwise count as 7.
    return error == std::errc{} && end == id.data() + id.size() ? number : 0;
}

}  // namespace

// "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels"; an empty source gives "_rels/.rels".
std::string relationships_part_of(std::string_view source)
{
    const auto folder = folder_of(source);
    return std::string(folder) + "_rels/" + std::string(source.substr(folder.size())) + ".rels";
}

std::string resolve_target(std::string_view source, std::string_view target)
{
    const std::string joined = target.starts_with('/') ? std::string(target.substr(1))
                                                       : std::string(folder_of(source)) + std::string(target);
    // These views point into `joined`, which must stay alive and unchanged until the part name is
    // built.
    std::vector<std::string_view> segments;
    std::string_view rest = joined;
    while (!rest.empty()) {
        const auto slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        if (segment == "..") {
            // A ".." at the root is dropped. From "xl/worksheets/sheet1.xml", "../media/a.png"
            // pops "worksheets" and gives "xl/media/a.png".
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
    }
    std::string part;
    for (const auto segment : segments)
        part.append(part.empty() ? "" : "/").append(segment);
    return part;
}

bool has_relationship_kind(std::string_view type, std::string_view kind)
{
    // The slash must stand right before the kind, so ".../oldstyles" does not match "styles"; the
    // size test keeps that index in range.
    return type.size() > kind.size() && type.ends_with(kind) && type[type.size() - kind.size() - 1] == '/';
}

Relationships::Relationships(pugi::xml_document& xml, std::string_view source) : source_(source)
{
    root_ = child_named(xml, "Relationships");
    if (!root_) {
        root_ = xml.append_child("Relationships");
        root_.append_attribute("xmlns") = relationships_namespace;
    }
    for_each_child_named(root_, "Relationship", [&](pugi::xml_node relationship) {
        const std::string_view id = attribute_named(relationship, "Id").value();
        ids_.emplace(id);
        next_ = std::max(next_, number_of(id) + 1);
    });
}

std::vector<Relationship> Relationships::internal() const
{
    std::vector<Relationship> relationships;
    for_each_child_named(root_, "Relationship", [&](pugi::xml_node node) {
        // A missing TargetMode reads as empty text and so counts as internal.
        if (std::string_view(attribute_named(node, "TargetMode").value()) != "External")
            relationships.push_back({attribute_named(node, "Id").value(), attribute_named(node, "Type").value(),
                                     resolve_target(source_, attribute_named(node, "Target").value())});
    });
    return relationships;
}

std::string Relationships::part_of_kind(std::string_view kind) const
{
    for (const Relationship& relationship : internal())
        if (has_relationship_kind(relationship.type, kind))
            return relationship.part;
    return {};
}

std::string Relationships::add(std::string_view type, std::string_view target)
{
    std::string id;
    // With "rId1" and "rId7" present the counter stands at 8 or more; the set check still guards
    // against an id already taken.
    do
        id = "rId" + std::to_string(next_++);
    while (ids_.contains(id));
    ids_.insert(id);
    pugi::xml_node relationship = root_.append_child("Relationship");
    relationship.append_attribute("Id") = id.c_str();
    relationship.append_attribute("Type").set_value(type.data(), type.size());
    relationship.append_attribute("Target").set_value(target.data(), target.size());
    return id;
}

}  // namespace tessivar::package
