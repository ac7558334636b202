#pragma once
// A part's XML: parsed so that it can be written back as it came, serialized as
// UTF-8, and searched by local name, so that any namespace prefix a producer
// chose (x:, r:, none) reads the same.

#include <pugixml.hpp>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace tessivar::package {

// How parse_part treats character and entity references ("&amp;", "&#65;").
enum class References {
    resolved,  // by the parser; a "&#0;" then ends its text there, since pugixml's texts end at a NUL
    kept,      // as written, for element_text and attribute_text to resolve into texts that keep a NUL
};

// Parses `bytes`, the part `name`, into `document`, keeping whitespace that is an element's only
// text and the declaration, processing instructions and comments. Throws PackageError naming the
// part and the position, or the part whose elements nest deeper than max_xml_depth.
void parse_part(pugi::xml_document& document, std::string_view bytes, std::string_view name,
                References references = References::resolved);

// The text of `element` (its first text or CDATA child, as pugixml's text() finds it) in a document
// parsed with References::kept, its references resolved; a CDATA section's text is taken as it is.
std::string element_text(pugi::xml_node element);

// The value of `attribute` in a document parsed with References::kept, its references resolved.
std::string attribute_text(pugi::xml_attribute attribute);

// Writes the document as UTF-8 bytes, without any reformatting, into `file`, replacing it;
// throws PackageError naming the part `name` and the file when it cannot.
void save_part(const pugi::xml_document& document, const std::filesystem::path& file, std::string_view name);

// Writes into `file`, replacing it, what `write` puts out; throws PackageError as save_part does.
void spool_part(const std::function<void(std::ostream&)>& write, const std::filesystem::path& file,
                std::string_view name);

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

}  // namespace tessivar::package
