/*
 * Works out part names and keeps one relationships part. The Relationships constructor reads the
 * ids once, and add() relies on that set and on the next number, so entries should be added
 * through it rather than straight into the tree. target_of() searches the tree itself and returns
 * the target as written; resolve_target() turns such a target into a part name.
 */
#include "relationships.hpp"

#include "xml.hpp"

#include <charconv>
#include <vector>

namespace tessivar::docx::detail {
namespace {

constexpr const char* package_relationships_namespace = "http://schemas.openxmlformats.org/package/2006/relationships";

}  // namespace

std::string relationships_part_of(std::string_view name)
{
    // A name without a folder works too: "document.xml" gives "_rels/document.xml.rels".
    const std::size_t slash = name.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? std::string_view{} : name.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? name : name.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

std::string resolve_target(std::string_view source, std::string_view target)
{
    std::string joined;
    // A leading slash means the target starts at the package root, so the source's folder is not
    // used.
    if (!target.empty() && target.front() == '/') {
        joined = target.substr(1);
    } else {
        const std::size_t slash = source.rfind('/');
        if (slash != std::string_view::npos)
            joined = source.substr(0, slash + 1);
        joined += target;
    }
    std::vector<std::string> segments;
    std::size_t start = 0;
    // From "word/document.xml", "../media/a.png" joins to "word/../media/a.png"; ".." drops "word"
    // and leaves "media/a.png". Empty and "." segments vanish, and ".." at the root is ignored.
    while (start <= joined.size()) {
        std::size_t end = joined.find('/', start);
        if (end == std::string::npos)
            end = joined.size();
        const std::string segment = joined.substr(start, end - start);
        if (segment == "..") {
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.push_back(segment);
        }
        start = end + 1;
    }
    std::string resolved;
    for (const std::string& segment : segments)
        resolved += (resolved.empty() ? "" : "/") + segment;
    return resolved;
}

Relationships::Relationships(pugi::xml_document& xml)
{
    root_ = xml.child("Relationships");
    if (!root_) {
        root_ = xml.append_child("Relationships");
        root_.append_attribute("xmlns") = package_relationships_namespace;
    }
    for (pugi::xml_node relationship : root_.children("Relationship")) {
        const std::string_view id = relationship.attribute("Id").value();
        ids_.emplace(id);
        // Only an id of "rId" and digits to the end moves the counter: rId1, rId7 and rId9x give a
        // next_ of 8. Other ids still count as taken.
        if (id.starts_with("rId")) {
            std::uint64_t number = 0;
            const auto [end, error] = std::from_chars(id.data() + 3, id.data() + id.size(), number);
            if (error == std::errc{} && end == id.data() + id.size() && number >= next_)
                next_ = number + 1;
        }
    }
}

std::string Relationships::target_of(std::string_view type_suffix) const
{
    for (pugi::xml_node relationship : root_.children("Relationship")) {
        const std::string_view type = relationship.attribute("Type").value();
        const bool external = std::string_view(relationship.attribute("TargetMode").value()) == "External";
        // The type must be longer than the suffix, which keeps the index below in range, and the
        // slash demands a whole last segment: "styles" does not match a type ending in
        // "/mystyles".
        if (!external && type.size() > type_suffix.size() && type.ends_with(type_suffix) &&
            type[type.size() - type_suffix.size() - 1] == '/')
            return relationship.attribute("Target").value();
    }
    return {};
}

std::string Relationships::add(std::string_view type, std::string_view target)
{
    std::string id;
    // The counter starts past the numbers read; the check against the set still keeps an id from
    // being given twice.
    do
        id = "rId" + std::to_string(next_++);
    while (ids_.contains(id));
    ids_.insert(id);
    pugi::xml_node relationship = root_.append_child("Relationship");
    set_attribute(relationship, "Id", id);
    set_attribute(relationship, "Type", type);
    set_attribute(relationship, "Target", target);
    return id;
}

}  // namespace tessivar::docx::detail
