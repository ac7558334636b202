/*
 * Extracts plain text from string items, whether they stand in the shared table or inside a cell.
 * string_item_text walks an item's children and joins the texts it accepts, each decoded on its
 * own by decode_escapes. read_shared_strings applies it to every "si" of the table in document
 * order.
 */
#include "string_items.hpp"

#include <toolkit/package/xml_part.hpp>
#include <toolkit/platform/code_point_utf8.hpp>

#include <charconv>

namespace tessivar::excel {

namespace {

constexpr std::size_t escape_length = 7;  // _xHHHH_

// The code unit of an escape at the start of `text`, or 0 when none starts there or it is half of a surrogate pair.
char32_t escape_at(std::string_view text)
{
    if (text.size() < escape_length || !text.starts_with("_x") || text[escape_length - 1] != '_')
        return 0;
    unsigned code = 0;
    const char* digits = text.data() + 2;
    const auto [end, error] = std::from_chars(digits, digits + 4, code, 16);
    // from_chars stops quietly at the first non-hex character, so the end check is what demands
    // four digits. "_x000D_" gives 13, while "_x00G0_" gives 0 and stays literal.
    if (error != std::errc{} || end != digits + 4 || code == 0 || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return code;
}

void append_text_of(std::string& text, pugi::xml_node t)
{
    text += decode_escapes(package::element_text(t));
}

}  // namespace

std::string decode_escapes(std::string_view text)
{
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (const char32_t code = escape_at(text.substr(i))) {
            append_utf8(decoded, code);
            // Skipping the whole escape keeps decoded output from being scanned again:
            // "_x005F_x000D_" becomes the literal text "_x000D_".
            i += escape_length;
        } else {
            decoded += text[i++];
        }
    }
    return decoded;
}

std::string string_item_text(pugi::xml_node item)
{
    std::string text;
    for (pugi::xml_node child : item.children()) {
        if (child.type() != pugi::node_element)
            continue;
        // Comparing local names accepts any namespace prefix, and children other than "t" and "r"
        // add nothing.
        const auto name = package::local_name(child.name());
        if (name == "t")
            append_text_of(text, child);
        else if (name == "r")
            package::for_each_child_named(child, "t", [&](pugi::xml_node t) { append_text_of(text, t); });
    }
    return text;
}

std::vector<std::string> read_shared_strings(const pugi::xml_document& document)
{
    // An item without text still adds an empty string, because cells refer to entries by position.
    std::vector<std::string> strings;
    package::for_each_child_named(document.document_element(), "si",
                         [&](pugi::xml_node item) { strings.push_back(string_item_text(item)); });
    return strings;
}

}  // namespace tessivar::excel
