#pragma once
// Placeholder replacement inside one paragraph, across the runs a word
// processor split the placeholder into.

#include <toolkit/word/document.hpp>

#include <pugixml.hpp>

#include <cstddef>

namespace tessivar::docx::detail {

// Replaces every occurrence of `replacement.old_text` in the paragraph's text. Each occurrence
// becomes one run holding the new text, with the properties of the run the occurrence began
// in plus the replacement's fonts and size; text before and after it stays in runs of its own,
// formatted as before. A paragraph with a replacement gets its alignment and line spacing.
// Returns the number of occurrences replaced.
std::size_t replace_in_paragraph(pugi::xml_node paragraph, const Replacement& replacement);

}  // namespace tessivar::docx::detail
