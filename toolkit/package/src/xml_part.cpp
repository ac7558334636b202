#include <tessivar/package/xml_part.hpp>

#include "faults.hpp"

namespace tessivar::package {
namespace {

// A cell or a run holding only spaces must keep them, and what a part declares or comments
// survives a round trip.
constexpr unsigned parse_options = pugi::parse_default | pugi::parse_declaration | pugi::parse_pi |
                                   pugi::parse_comments | pugi::parse_ws_pcdata_single;

struct StringWriter : pugi::xml_writer {
    std::string text;
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
};

}  // namespace

void parse_part(pugi::xml_document& document, std::string_view bytes, std::string_view name)
{
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size(), parse_options);
    if (!result)
        throw detail::entry_fault(name, detail::Fault::malformed_xml, {std::to_string(result.offset), result.description()});
}

std::string serialize(const pugi::xml_document& document)
{
    StringWriter writer;
    document.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.text);
}

std::string_view local_name(std::string_view qualified)
{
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
        if (name != "xmlns" && !name.starts_with("xmlns:") && local_name(name) == local)
            return attribute;
    }
    return {};
}

}  // namespace tessivar::package
