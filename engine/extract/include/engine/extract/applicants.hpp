#pragma once
// The applicants of a patent page, from the cell beside its applicant label.

#include "engine/extract/html/document.hpp"

#include <optional>
#include <string>

namespace morlain {

// Joins the applicants of a field.
inline constexpr const char* applicant_separator = "；";

// The last table cell of the page whose text, ASCII white space trimmed, is the label 申請人:
// the text nodes of the element after it, each trimmed of ASCII white space, the empty ones left
// out, in page order and joined with "；". None when the page has no such cell, or the cell after
// it holds no text.
std::optional<std::string> applicants_of(const html::Document& page);

}  // namespace morlain
