#pragma once
// Body blocks that are done: taken out of the tree and kept as the text they are written as,
// deflated, so that a long document holds in its tree only what may still be edited. A marker
// node stands in the body where they go, and the main part is written with their text in its place.

#include <pugixml.hpp>

#include <zlib.h>

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace tessivar::docx::detail {

class SealedBlocks {
public:
    SealedBlocks() = default;
    SealedBlocks(const SealedBlocks&) = delete;
    SealedBlocks& operator=(const SealedBlocks&) = delete;
    ~SealedBlocks();

    // Serialises `first` and its following siblings up to `end` (an empty node for the parent's
    // end) after the blocks sealed before, and removes them from the tree. The marker goes where
    // `first` stood the first time; later calls seal what follows the marker.
    void seal(pugi::xml_node first, pugi::xml_node end);
    // Writes `document` as save_part would, with the sealed blocks where the marker stands.
    void write_document(const pugi::xml_document& document, std::ostream& out) const;

private:
    // Deflates `text` onto the chunks, flushed so that every byte sealed so far can be read back.
    void deflate_text(const std::string& text);
    // Writes the sealed text, inflated, into `out`.
    void write_sealed(std::ostream& out) const;

    pugi::xml_node marker_;
    std::unique_ptr<z_stream> deflate_;       // made with the first seal; zlib keeps its address
    std::vector<std::string> chunks_;         // the deflated text, in chunks that never move
};

}  // namespace tessivar::docx::detail
