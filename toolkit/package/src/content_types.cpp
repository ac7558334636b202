/*
 * Edits the content type entries of a package directly in its XML tree. The constructor finds or
 * makes the root element and indexes the Default entries; declare decides from that index and
 * keeps it in step with the tree, while declare_override searches the tree itself. The root is a
 * handle into the caller's document, which therefore has to outlive the object.
 */
#include <toolkit/package/content_types.hpp>

#include <toolkit/package/xml_part.hpp>

#include <toolkit/platform/ascii.hpp>

namespace tessivar::package {
namespace {

constexpr const char* types_namespace = "http://schemas.openxmlformats.org/package/2006/content-types";

void append_entry(pugi::xml_node root, const char* kind, const char* key, std::string_view value, std::string_view type)
{
    pugi::xml_node entry = root.append_child(kind);
    entry.append_attribute(key).set_value(value.data(), value.size());
    entry.append_attribute("ContentType").set_value(type.data(), type.size());
}

}  // namespace

ContentTypes::ContentTypes(pugi::xml_document& xml)
{
    root_ = child_named(xml, "Types");
    if (!root_) {
        root_ = xml.append_child("Types");
        root_.append_attribute("xmlns") = types_namespace;
    }
    for_each_child_named(root_, "Default", [&](pugi::xml_node entry) {
        // try_emplace keeps the first entry when an extension is listed twice.
        defaults_.try_emplace(ascii_lower(attribute_named(entry, "Extension").value()),
                              attribute_named(entry, "ContentType").value());
    });
}

bool ContentTypes::declare(std::string_view name, std::string_view extension, std::string_view type)
{
    const std::string key = ascii_lower(extension);
    const auto found = defaults_.find(key);
    if (found == defaults_.end()) {
        append_entry(root_, "Default", "Extension", key, type);
        // Tree and index change together: after "PNG" adds a Default for "png", a second "png"
        // part of the same type finds it here and adds nothing.
        defaults_.emplace(key, type);
        return true;
    }
    if (ascii_iequals(found->second, type))
        return false;
    append_entry(root_, "Override", "PartName", "/" + std::string(name), type);
    return true;
}

bool ContentTypes::declare_override(std::string_view name, std::string_view type)
{
    const std::string part_name = "/" + std::string(name);
    pugi::xml_node existing;
    for_each_child_named(root_, "Override", [&](pugi::xml_node entry) {
        // The visitor cannot stop the loop, so the `!existing` test is what makes the first match
        // win.
        if (!existing && ascii_iequals(attribute_named(entry, "PartName").value(), part_name))
            existing = entry;
    });
    if (!existing) {
        append_entry(root_, "Override", "PartName", part_name, type);
        return true;
    }
    pugi::xml_attribute content_type = attribute_named(existing, "ContentType");
    if (content_type && ascii_iequals(content_type.value(), type))
        return false;
    if (!content_type)
        content_type = existing.append_attribute("ContentType");
    // The entry found is rewritten in place, so the part does not end up with two Overrides.
    content_type.set_value(type.data(), type.size());
    return true;
}

}  // namespace tessivar::package
