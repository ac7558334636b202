#include "engine/extract/html/page_text.hpp"

namespace morlain::html {

std::string page_text(const Document& document)
{
    std::string text;
    bool first = true;
    for (const std::string& node : document.text_nodes()) {
        if (!first)
            text += '\n';
        text += node;
        first = false;
    }
    return text;
}

}  // namespace morlain::html
