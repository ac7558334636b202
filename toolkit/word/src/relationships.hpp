#pragma once
// A relationships part (`_rels/*.rels`): typed links from a part to others.

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tessivar::docx::detail {

inline constexpr std::string_view image_relationship_type =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/image";

// The relationships part of part `name`: "word/document.xml" → "word/_rels/document.xml.rels".
std::string relationships_part_of(std::string_view name);
// The part a relationship target of part `source` points at, as a part name without the
// leading "/": "media/image1.png" from "word/document.xml" → "word/media/image1.png".
std::string resolve_target(std::string_view source, std::string_view target);

class Relationships {
public:
    // Reads the Relationships element of `xml`, making one when the part is empty.
    explicit Relationships(pugi::xml_document& xml);
    // The target of the first internal relationship whose type ends in "/" + `type_suffix`
    // ("officeDocument", "styles"), or "" when there is none.
    std::string target_of(std::string_view type_suffix) const;
    // Adds an internal relationship and returns its id, unique in the part.
    std::string add(std::string_view type, std::string_view target);

private:
    pugi::xml_node root_;
    std::unordered_set<std::string> ids_;
    std::uint64_t next_ = 1;
};

}  // namespace tessivar::docx::detail
