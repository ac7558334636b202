#pragma once
// Texts of string items: the shared string table's `si` and an inline string's `is`.

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace tessivar::excel {

// The text of a string item: its `t`, or its rich-text runs' `t` joined; phonetic runs (`rPh`) left
// out. The item's part is parsed with its references kept (package::References::kept).
std::string string_item_text(pugi::xml_node item);

// `text` with the _xHHHH_ escapes that stand for characters XML cannot carry (such as a carriage return) decoded.
std::string decode_escapes(std::string_view text);

// The shared string table of a parsed sharedStrings part, by index.
std::vector<std::string> read_shared_strings(const pugi::xml_document& document);

}  // namespace tessivar::excel
