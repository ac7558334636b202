#pragma once
// A word-processing document (.docx) opened from a file: its body as
// paragraphs and tables, placeholder replacement, its document properties,
// and saving under a name that is never taken twice. Every part of the
// package that is not changed is written back as it was read; the counts of
// pages, words and lines that the template's producer wrote into
// `docProps/app.xml` are dropped, since they stop holding once the body is
// edited.

#include <toolkit/word/error.hpp>
#include <toolkit/word/format.hpp>
#include <toolkit/word/length.hpp>
#include <toolkit/word/paragraph.hpp>
#include <toolkit/word/table.hpp>
#include <toolkit/package/limits.hpp>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar::docx {

// Caps on what opening a package may inflate (the package layer's limits and defaults).
using OpenLimits = package::Limits;

// One placeholder replacement and the formatting its text gets.
struct Replacement {
    std::string old_text{};
    std::string new_text{};
    std::string latin_font{};        // empty: left as it is
    std::string east_asian_font{};   // empty: left as it is
    Length size = Length::from_pt(12);
    Length exact_line_spacing{};     // zero: the paragraph's spacing is left alone
    Alignment alignment = Alignment::left;
};

class WordDocument {
public:
    // Opens a .docx file. Throws DocxError naming the file when it is not a zip, lacks the
    // main document part, holds a part that is not XML where XML is needed or a part whose name
    // would unzip outside its folder (PartStore::refuse_unsafe_names), or breaks a limit.
    static WordDocument open(const std::filesystem::path& file, const OpenLimits& limits = {});

    WordDocument(WordDocument&&) noexcept;
    WordDocument& operator=(WordDocument&&) noexcept;
    ~WordDocument();

    // The body's own paragraphs (direct children of `w:body`), in order. A copy of a list the
    // document keeps up to date, so the caller may add to the body while walking it.
    std::vector<Paragraph> paragraphs() const;
    // The body's own tables, in order (walks the body's children).
    std::vector<Table> tables() const;

    // Appends at the end of the body (before its final `w:sectPr`).
    Paragraph add_paragraph(std::string_view text = {});
    // A paragraph holding only a page break.
    Paragraph add_page_break();
    // A table of `rows` by `columns` empty cells, its columns sharing the text width of the page.
    Table add_table(std::size_t rows, std::size_t columns);

    // Takes every block appended so far (paragraphs, page breaks, tables) out of the document's
    // tree into the text they are saved as, so that a long document holds only the blocks it
    // still edits; the saved document is the same. Sealed blocks are no longer listed by
    // paragraphs() and tables() nor replaced in, and their handles must not be used again.
    void seal_appended_blocks();
    // The nodes of the body's tree, its own element included: what the document still holds to edit.
    std::size_t body_tree_nodes() const;

    // Replaces every occurrence of each old text, in order, in every paragraph of the body
    // (table cells included), also where a word processor split the text over several runs.
    // Returns the number of occurrences replaced.
    std::size_t replace(std::span<const Replacement> replacements);

    // The core properties (`docProps/core.xml`) say the document was made and last changed at
    // `time` (`dcterms:created` and `dcterms:modified`, UTC) by `modified_by`
    // (`cp:lastModifiedBy`); its creator and every other property stay. A package without
    // core properties gets them.
    void stamp_properties(std::chrono::system_clock::time_point time, std::string_view modified_by);

    // Writes the document as `folder/stem.docx`, or `stem (2).docx`, `stem (3).docx`, ... when
    // the name is taken, from `stem (<first_copy>).docx` on when first_copy is above 1; never
    // overwrites a file and never leaves a partial one. Returns the path written. Throws
    // DocxError naming the path and the reason.
    std::filesystem::path save_new(const std::filesystem::path& folder, std::string_view stem,
                                   unsigned first_copy = 1) const;

private:
    explicit WordDocument(std::unique_ptr<detail::DocumentState> state);
    std::unique_ptr<detail::DocumentState> state_;
};

}  // namespace tessivar::docx
