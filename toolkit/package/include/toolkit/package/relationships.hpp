#pragma once
// The relationships of a part (`_rels/*.rels`): typed links from it to other
// parts, read with their targets resolved to part names, and added.

#include <pugixml.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tessivar::package {

// The relationships part of part `source` ("" for the package): "word/document.xml" → "word/_rels/document.xml.rels".
std::string relationships_part_of(std::string_view source);

// The part name, without a leading "/", that `target` as written in the relationships of part
// `source` refers to: "media/image1.png" from "word/document.xml" → "word/media/image1.png".
// A ".." above the package's root stays at the root.
std::string resolve_target(std::string_view source, std::string_view target);

// Whether the relationship type `type` is the one that ends in "/`kind`" (transitional and strict alike).
bool has_relationship_kind(std::string_view type, std::string_view kind);

// One internal relationship.
struct Relationship {
    std::string id;
    std::string type;
    std::string part;  // the target resolved to a part name
};

class Relationships {
public:
    // The relationships of part `source` held in `xml`, its relationships part; a Relationships
    // element is made when the part is empty.
    Relationships(pugi::xml_document& xml, std::string_view source);
    // The internal relationships in written order; external ones (hyperlinks) are left out.
    std::vector<Relationship> internal() const;
    // The part of the first internal relationship of kind `kind` ("officeDocument", "styles"), or "" when there is none.
    std::string part_of_kind(std::string_view kind) const;
    // Adds an internal relationship to `target`, written relative to the source, and returns its id, unique in the part.
    std::string add(std::string_view type, std::string_view target);

private:
    std::string source_;
    pugi::xml_node root_;
    std::unordered_set<std::string> ids_;
    std::uint64_t next_ = 1;
};

}  // namespace tessivar::package
