/*
 * Loads package parts into pugixml trees, writes them out to files, and looks up elements and
 * attributes by local name whatever their prefix. A load fails on malformed XML or on nesting past
 * the depth limit. Text can be loaded with its references left as written; the text readers here
 * then resolve them on demand. Saving goes through the same spooling routine that other writers
 * can call with their own callback.
 */
#include <toolkit/package/xml_part.hpp>

#include "faults.hpp"
#include "references.hpp"

#include <toolkit/package/limits.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include <cerrno>
#include <fstream>
#include <system_error>

namespace tessivar::package {
namespace {

// A cell or a run holding only spaces must keep them, and what a part declares or comments
// survives a round trip.
constexpr unsigned parse_options = pugi::parse_default | pugi::parse_declaration | pugi::parse_pi |
                                   pugi::parse_comments | pugi::parse_ws_pcdata_single;

// Whether some element of `document` lies deeper than max_xml_depth; pugixml walks the tree without recursion.
bool nests_too_deep(pugi::xml_document& document)
{
    struct DepthCheck : pugi::xml_tree_walker {
        bool too_deep = false;
        bool for_each(pugi::xml_node& node) override
        {
            // depth() is 0 for the document element, which is the first level.
            too_deep = node.type() == pugi::node_element && static_cast<std::size_t>(depth()) >= max_xml_depth;
            // Stopping at the first hit also keeps the result, since the next node visited would
            // overwrite `too_deep`. With a limit of 3, elements at depths 0 to 2 pass and one at
            // depth 3 ends the walk.
            return !too_deep;
        }
    } check;
    document.traverse(check);
    return check.too_deep;
}

}  // namespace

void parse_part(pugi::xml_document& document, std::string_view bytes, std::string_view name, References references)
{
    // Without parse_escapes, "&amp;" stays in the tree as those five characters.
    const unsigned options = references == References::kept ? parse_options & ~pugi::parse_escapes : parse_options;
    const pugi::xml_parse_result result = document.load_buffer(bytes.data(), bytes.size(), options);
    if (!result)
        throw detail::entry_fault(name, detail::Fault::malformed_xml, {std::to_string(result.offset), result.description()});
    if (nests_too_deep(document))
        throw detail::entry_fault(name, detail::Fault::xml_too_deep, {std::to_string(max_xml_depth)});
}

void save_part(const pugi::xml_document& document, const std::filesystem::path& file, std::string_view name)
{
    // format_raw adds no indentation that would become part of the text, and format_no_declaration
    // stops pugixml adding a declaration of its own; one parsed from the part is still written.
    spool_part([&](std::ostream& out) { document.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8); },
               file, name);
}

void spool_part(const std::function<void(std::ostream&)>& write, const std::filesystem::path& file,
                std::string_view name)
{
    // Cleared first, so that a leftover code from an earlier call is not reported as the reason.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (out)
        write(out);
    // Closing flushes what is still buffered, so a full disk may show only here; the stream is
    // therefore tested after it.
    out.close();
    if (!out) {
        // The streams keep no reason of their own; the system's is still in errno.
        const std::string reason = std::generic_category().message(errno != 0 ? errno : EIO);
        throw detail::entry_fault(name, detail::Fault::cannot_spool, {utf8_of(file), reason});
    }
}

// Meant for a tree loaded with its references kept. On one already resolved, "&amp;lt;" would be
// resolved twice and end as "<" instead of "&lt;".
std::string element_text(pugi::xml_node element)
{
    const pugi::xml_node text = element.text().data();
    // In CDATA an "&" is plain text, so nothing is resolved there.
    if (text.type() == pugi::node_cdata)
        return text.value();
    return detail::resolve_references(text.value());
}

std::string attribute_text(pugi::xml_attribute attribute)
{
    return detail::resolve_references(attribute.value());
}

std::string_view local_name(std::string_view qualified)
{
    const auto colon = qualified.find(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

// Gives the first match among direct children, or a null node, on which further pugixml lookups
// simply find nothing.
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
        // Namespace declarations are skipped because "xmlns:id" also has the local name "id" and
        // could hide the real "r:id".
        if (name != "xmlns" && !name.starts_with("xmlns:") && local_name(name) == local)
            return attribute;
    }
    return {};
}

}  // namespace tessivar::package
