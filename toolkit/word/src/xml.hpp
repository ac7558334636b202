#pragma once
// Small helpers over pugixml for WordprocessingML: names, attributes and
// child elements in schema order.

#include <pugixml.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessivar::docx::detail {

inline constexpr std::string_view wordml_namespace = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr std::string_view wordml_strict_namespace = "http://purl.oclc.org/ooxml/wordprocessingml/main";
inline constexpr std::string_view relationships_namespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// Whether `node` is an element with the qualified name `name`.
bool named(pugi::xml_node node, std::string_view name);
// The last element child, or an empty node.
pugi::xml_node last_element(pugi::xml_node parent);
// The child `name`, made as the first child when missing (w:pPr, w:rPr, w:tcPr, w:tblPr).
pugi::xml_node ensure_first_child(pugi::xml_node parent, const char* name);
// The child `name`, made when missing and placed before the first child that `order`, the
// schema's sequence of children, puts after it.
pugi::xml_node ensure_child(pugi::xml_node parent, const char* name, std::span<const std::string_view> order);
void set_attribute(pugi::xml_node node, const char* name, std::string_view value);
void set_attribute(pugi::xml_node node, const char* name, std::int64_t value);
// The attribute as a number, or `fallback` when absent or not a number.
std::int64_t attribute_number(pugi::xml_node node, const char* name, std::int64_t fallback);
// The namespace bound to `prefix` ("" for the default namespace) where `node` stands; "" when none is.
std::string_view namespace_for(pugi::xml_node node, std::string_view prefix);
// The namespace of the element's name.
std::string_view namespace_of(pugi::xml_node element);
// The prefix `root` has for `uri` ("" when it is the default namespace there); when it has none,
// `preferred`, or `preferred` with a number when that one is taken, declared on `root`.
std::string bind_prefix(pugi::xml_node root, std::string_view uri, std::string_view preferred);
// Removes every child but those named `keep`.
void remove_children_except(pugi::xml_node parent, std::string_view keep);

// Children of w:pPr, w:rPr, w:tcPr, w:trPr and w:tblPr in the order the schema wants them.
extern const std::span<const std::string_view> paragraph_properties_order;
extern const std::span<const std::string_view> run_properties_order;
extern const std::span<const std::string_view> cell_properties_order;
extern const std::span<const std::string_view> row_properties_order;
extern const std::span<const std::string_view> table_properties_order;
extern const std::span<const std::string_view> row_children_order;

}  // namespace tessivar::docx::detail
