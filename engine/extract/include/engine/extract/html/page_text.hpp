#pragma once
// The plain text of a whole page, on which the field markers are sought.

#include <string>

#include "engine/extract/html/document.hpp"

namespace morlain::html {

// Every text node of the page in document order, one line feed between consecutive nodes.
std::string page_text(const Document& document);

}  // namespace morlain::html
