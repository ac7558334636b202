#pragma once
// The package's `[Content_Types].xml`: the content type of each part, by its
// extension (Default) or by its name (Override).

#include <pugixml.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace tessivar::package {

inline constexpr std::string_view content_types_part = "[Content_Types].xml";

class ContentTypes {
public:
    // Reads the Types element of `xml`, making one when the part is empty.
    explicit ContentTypes(pugi::xml_document& xml);
    // Gives the part `name` the content type `type`: through a Default for `extension` when
    // there is none yet or it says the same, else through an Override. Returns whether the
    // part's XML changed.
    bool declare(std::string_view name, std::string_view extension, std::string_view type);
    // Gives the part `name` the content type `type` through an Override, whatever the Default
    // of its extension says (a part whose kind an extension cannot tell, like docProps/core.xml).
    // Returns whether the part's XML changed.
    bool declare_override(std::string_view name, std::string_view type);

private:
    pugi::xml_node root_;
    std::unordered_map<std::string, std::string> defaults_;  // lower-case extension → type
};

}  // namespace tessivar::package
