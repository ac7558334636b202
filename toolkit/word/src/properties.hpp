#pragma once
// The document properties parts: the core properties (`docProps/core.xml`),
// stamped with the time and the program of the save, and the extended ones
// (`docProps/app.xml`), whose counts of pages and words stop holding once the
// body is edited.

#include <pugixml.hpp>

#include <chrono>
#include <string>
#include <string_view>

namespace tessivar::docx::detail {

inline constexpr std::string_view core_properties_content_type =
    "application/vnd.openxmlformats-package.core-properties+xml";
inline constexpr std::string_view core_properties_relationship_type =
    "http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties";

// `time` in UTC as W3CDTF to the second: "2026-03-05T08:30:00Z".
std::string w3cdtf(std::chrono::system_clock::time_point time);

// Sets `dcterms:created` and `dcterms:modified` to `time` and `cp:lastModifiedBy` to
// `modified_by`, keeping every other property; makes the root element when the part is empty.
void stamp_core_properties(pugi::xml_document& core, std::chrono::system_clock::time_point time,
                           std::string_view modified_by);

// Removes the producer's counts of pages, words, characters, lines and paragraphs. Returns
// whether any was there.
bool drop_document_statistics(pugi::xml_document& app);

}  // namespace tessivar::docx::detail
