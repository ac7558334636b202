#pragma once
// Body blocks that are done: taken out of the tree and kept as the text they are written as, so
// that a long document holds in its tree only what may still be edited. A marker node stands in
// the body where they go, and the main part is written with their text in its place.

#include <pugixml.hpp>

#include <cstddef>
#include <ostream>
#include <string>

namespace tessivar::docx::detail {

class SealedBlocks {
public:
    // Serialises `first` and its following siblings up to `end` (an empty node for the parent's
    // end) after the blocks sealed before, and removes them from the tree. The marker goes where
    // `first` stood the first time; later calls seal what follows the marker.
    void seal(pugi::xml_node first, pugi::xml_node end);
    // Writes `document` as save_part would, with the sealed blocks where the marker stands.
    void write_document(const pugi::xml_document& document, std::ostream& out) const;

private:
    pugi::xml_node marker_;
    std::string text_;
};

}  // namespace tessivar::docx::detail
