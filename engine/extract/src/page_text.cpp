/*
 * Joins a document's text with line feeds, which field labels end in.
 */
#include "engine/extract/html/page_text.hpp"

namespace morlain::html {

std::string page_text(const Document& document)
{
    return document.joined_text("\n");
}

}  // namespace morlain::html
