/*
 * Keeps a package's content-type list in step with the parts added to it. The Default entries are
 * indexed by lower-case extension; declaring a part adds a Default for a new extension, nothing
 * when the type agrees, or an Override for that one part when it differs.
 */
#include "content_types.hpp"

#include "xml.hpp"

#include <tessivar/ascii.hpp>

namespace tessivar::docx::detail {
namespace {

constexpr const char* types_namespace = "http://schemas.openxmlformats.org/package/2006/content-types";

}  // namespace

ContentTypes::ContentTypes(pugi::xml_document& xml)
{
    root_ = xml.child("Types");
    if (!root_) {
        root_ = xml.append_child("Types");
        root_.append_attribute("xmlns") = types_namespace;
    }
    // Of several entries for one extension, the first is kept in the index.
    for (pugi::xml_node entry : root_.children("Default"))
        defaults_.try_emplace(ascii_lower(entry.attribute("Extension").value()), entry.attribute("ContentType").value());
}

bool ContentTypes::declare(std::string_view name, std::string_view extension, std::string_view type)
{
    const std::string key = ascii_lower(extension);
    const auto found = defaults_.find(key);
    if (found == defaults_.end()) {
        pugi::xml_node entry = root_.append_child("Default");
        set_attribute(entry, "Extension", key);
        set_attribute(entry, "ContentType", type);
        // The index must follow the tree, or the next part with this extension would add a second
        // Default.
        defaults_.emplace(key, type);
        return true;
    }
    if (ascii_iequals(found->second, type))
        return false;
    pugi::xml_node entry = root_.append_child("Override");
    // Part names are written here with a leading slash, so `name` must come without one.
    std::string part_name = "/";
    part_name += name;
    set_attribute(entry, "PartName", part_name);
    set_attribute(entry, "ContentType", type);
    return true;
}

}  // namespace tessivar::docx::detail
