#pragma once
// The addresses of a patent page's images and of its representative drawings.

#include <string>
#include <vector>

#include "engine/extract/html/document.hpp"

namespace morlain {

// The src of every img of the page in document order, resolved against
// `final_url` (the page's address after redirects) by the rules for relative
// references; an img without src, with an empty src or with a src that cannot
// be resolved is left out. Throws std::invalid_argument when `final_url` is
// not an absolute address.
std::vector<std::string> image_addresses(const html::Document& page, const std::string& final_url);

// The addresses that contain "gpssbkmusr" and no "?", in the same order.
std::vector<std::string> drawing_addresses(const std::vector<std::string>& images);

}  // namespace morlain
