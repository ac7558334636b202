#pragma once
// Parsing a package part's XML, and finding elements and attributes by local name, so that
// any namespace prefix a producer chose (x:, r:, none) reads the same.

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace tessivar::excel {

// Parses `text`, the part `name`, into `document`; throws ReadFault naming the part and the position.
void load_part_xml(pugi::xml_document& document, const std::string& text, std::string_view name);

// A name without its namespace prefix: "x:sheet" gives "sheet".
std::string_view local_name(std::string_view qualified);

// The first child element of `parent` whose local name is `local`, or an empty node.
pugi::xml_node child_named(pugi::xml_node parent, std::string_view local);

// The first attribute of `node`, namespace declarations aside, whose local name is `local`, or an empty attribute.
pugi::xml_attribute attribute_named(pugi::xml_node node, std::string_view local);

// Calls `visit` for each child element of `parent` whose local name is `local`, in document order.
template <typename Visit>
void for_each_child_named(pugi::xml_node parent, std::string_view local, Visit&& visit)
{
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && local_name(child.name()) == local)
            visit(child);
}

}  // namespace tessivar::excel
