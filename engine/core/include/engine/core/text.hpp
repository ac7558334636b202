#pragma once
// Small operations on text that the engine's stages share.

#include <string>
#include <string_view>
#include <vector>

namespace morlain {

// Whether `part` occurs in `text`; an empty `part` occurs in every text.
inline bool contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

// The pieces in order with `separator` between each two.
inline std::string join(const std::vector<std::string>& pieces, std::string_view separator)
{
    std::string joined;
    for (std::size_t index = 0; index < pieces.size(); ++index) {
        if (index > 0)
            joined += separator;
        joined += pieces[index];
    }
    return joined;
}

}  // namespace morlain
