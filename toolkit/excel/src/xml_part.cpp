/*
 * Parses a part's text into a pugixml tree and finds nodes in it by the name after the prefix. A
 * parse failure is thrown as a ReadFault, while a lookup without a match returns a null handle
 * that tests false. Both lookups compare names with case.
 */
#include "xml_part.hpp"

#include "read_fault.hpp"
#include "texts.hpp"

namespace tessivar::excel {

void load_part_xml(pugi::xml_document& document, const std::string& text, std::string_view name)
{
    // A cell holding only spaces must keep them, so whitespace that is an element's only text stays.
    const pugi::xml_parse_result result =
        document.load_buffer(text.data(), text.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result)
        throw ReadFault(texts::malformed_xml, {name, std::to_string(result.offset), result.description()});
}

std::string_view local_name(std::string_view qualified)
{
    // The result is a view into `qualified` and must not outlive it; a name without a colon comes
    // back whole.
    const auto colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

pugi::xml_node child_named(pugi::xml_node parent, std::string_view local)
{
    for (pugi::xml_node child : parent.children())
        if (child.type() == pugi::node_element && local_name(child.name()) == local)
            return child;
    return {};
}

pugi::xml_attribute attribute_named(pugi::xml_node node, std::string_view local)
{
    for (pugi::xml_attribute attribute : node.attributes()) {
        const std::string_view name = attribute.name();
        // Without the first two tests, a declaration such as xmlns:id would have the local name
        // "id" and could be returned in place of r:id.
        if (name != "xmlns" && !name.starts_with("xmlns:") && local_name(name) == local)
            return attribute;
    }
    return {};
}

}  // namespace tessivar::excel
