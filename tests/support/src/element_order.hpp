#pragma once
// The order WordprocessingML's schema gives the children of the property
// elements and of an inline drawing.

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace support::detail {

// The namespace bound to `prefix` ("" for the default one) where `node` stands; "" when none is.
std::string namespace_for(pugi::xml_node node, const std::string& prefix);

// Faults of order in every w:pPr, w:rPr, w:tblPr, w:trPr, w:tcPr and wp:inline of `root`, each
// naming `part`.
std::vector<std::string> order_faults(pugi::xml_node root, const std::string& part);

}  // namespace support::detail
