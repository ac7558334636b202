/*
 * The public face of an open document: it appends blocks to the body, replaces text throughout it
 * and saves it under a free name. The tree, the package parts and the list of body paragraphs live
 * in one DocumentState, to which the returned handles point. Appended paragraphs must enter both
 * the tree and that list, while tables are found by walking the tree. Replacement first collects
 * the paragraphs and then edits them, so the walk never runs over a changing tree.
 */
#include <toolkit/word/document.hpp>

#include "document_state.hpp"
#include "messages.hpp"
#include "replace.hpp"
#include "text.hpp"
#include "xml.hpp"

#include <toolkit/platform/new_file.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace tessivar::docx {
namespace {

// Every paragraph under `root`, in document order; pugixml walks the tree without recursion.
std::vector<pugi::xml_node> paragraphs_under(pugi::xml_node root)
{
    struct Collect : pugi::xml_tree_walker {
        std::vector<pugi::xml_node> paragraphs;
        bool for_each(pugi::xml_node& node) override
        {
            if (detail::named(node, "w:p"))
                paragraphs.push_back(node);
            // Returning false would end the whole walk, not just skip this node's children.
            return true;
        }
    } collect;
    root.traverse(collect);
    // The vector is a member of a local object, so without the move it would be copied.
    return std::move(collect.paragraphs);
}

std::size_t replace_in_paragraph(pugi::xml_node paragraph, std::span<const Replacement> replacements)
{
    std::size_t count = 0;
    std::string text = detail::paragraph_text(paragraph);
    for (const Replacement& replacement : replacements) {
        // An empty old text would be found in every paragraph, so it is skipped. The search in the
        // joined text also spares paragraphs without a match the run-level work.
        if (replacement.old_text.empty() || text.find(replacement.old_text) == std::string::npos)
            continue;
        count += detail::replace_in_paragraph(paragraph, replacement);
        // Read again so that later replacements see the earlier results: with A to B and then B to
        // C, an A ends as C.
        text = detail::paragraph_text(paragraph);
    }
    return count;
}

std::size_t replace_in_tree(pugi::xml_node root, std::span<const Replacement> replacements)
{
    const std::vector<pugi::xml_node> paragraphs = paragraphs_under(root);
    // From the last one back: a paragraph in a text box comes after the paragraph holding it,
    // and goes first, since replacing in the outer one may remove the run that holds it.
    std::size_t count = 0;
    for (auto paragraph = paragraphs.rbegin(); paragraph != paragraphs.rend(); ++paragraph)
        count += replace_in_paragraph(*paragraph, replacements);
    return count;
}

}  // namespace

WordDocument::WordDocument(std::unique_ptr<detail::DocumentState> state) : state_(std::move(state)) {}
// Moving passes on the pointer and leaves the state at its address, so handles given out earlier
// keep pointing to it.
WordDocument::WordDocument(WordDocument&&) noexcept = default;
WordDocument& WordDocument::operator=(WordDocument&&) noexcept = default;
WordDocument::~WordDocument() = default;

WordDocument WordDocument::open(const std::filesystem::path& file, const OpenLimits& limits)
{
    return WordDocument(detail::DocumentState::open(file, limits));
}

std::vector<Paragraph> WordDocument::paragraphs() const
{
    return state_->body_paragraphs;
}

std::vector<Table> WordDocument::tables() const
{
    std::vector<Table> tables;
    // Only direct children of the body are listed; a table nested in a cell is not.
    for (pugi::xml_node table : state_->body.children("w:tbl"))
        tables.emplace_back(table, state_.get());
    return tables;
}

Paragraph WordDocument::add_paragraph(std::string_view text)
{
    Paragraph paragraph(state_->append_block("w:p"), state_.get());
    if (!text.empty())
        paragraph.add_run(text);
    // paragraphs() answers from this list, so a paragraph added to the tree alone would be missing
    // there.
    state_->body_paragraphs.push_back(paragraph);
    return paragraph;
}

Paragraph WordDocument::add_page_break()
{
    Paragraph paragraph(state_->append_block("w:p"), state_.get());
    paragraph.node().append_child("w:r").append_child("w:br").append_attribute("w:type") = "page";
    state_->body_paragraphs.push_back(paragraph);
    return paragraph;
}

Table WordDocument::add_table(std::size_t rows, std::size_t columns)
{
    // Checked before anything is appended, and before the division by the column count below.
    if (rows == 0 || columns == 0)
        throw std::invalid_argument("add_table: rows and columns must be at least 1");
    // Whole twips, rounded down: a text width of 9000 over 7 columns gives 1285 each and leaves 5
    // unused.
    const std::int64_t column_width = state_->text_width_twips() / static_cast<std::int64_t>(columns);

    pugi::xml_node table = state_->append_block("w:tbl");
    pugi::xml_node properties = table.append_child("w:tblPr");
    pugi::xml_node width = properties.append_child("w:tblW");
    width.append_attribute("w:w") = 0;
    width.append_attribute("w:type") = "auto";
    pugi::xml_node look = properties.append_child("w:tblLook");
    // The bit mask in `w:val` and the attributes after it state the same choices, so they must be
    // changed together.
    for (const auto& [name, value] : {std::pair{"w:val", "04A0"}, {"w:firstRow", "1"}, {"w:lastRow", "0"},
                                      {"w:firstColumn", "1"}, {"w:lastColumn", "0"}, {"w:noHBand", "0"},
                                      {"w:noVBand", "1"}})
        look.append_attribute(name) = value;
    pugi::xml_node grid = table.append_child("w:tblGrid");
    for (std::size_t column = 0; column < columns; ++column)
        detail::set_attribute(grid.append_child("w:gridCol"), "w:w", column_width);
    for (std::size_t row_index = 0; row_index < rows; ++row_index) {
        pugi::xml_node row = table.append_child("w:tr");
        for (std::size_t column = 0; column < columns; ++column) {
            pugi::xml_node cell = row.append_child("w:tc");
            pugi::xml_node cell_width = cell.append_child("w:tcPr").append_child("w:tcW");
            // The same width as the grid column, so layout by grid and layout by cells agree.
            detail::set_attribute(cell_width, "w:w", column_width);
            cell_width.append_attribute("w:type") = "dxa";
            // The format requires a paragraph in every cell, even an empty one.
            cell.append_child("w:p");
        }
    }
    return {table, state_.get()};
}

void WordDocument::seal_appended_blocks()
{
    state_->seal_appended_blocks();
}

std::size_t WordDocument::body_tree_nodes() const
{
    struct Count : pugi::xml_tree_walker {
        // Starts at 1 for the body itself, which traverse does not visit; a body holding one empty
        // paragraph counts 2.
        std::size_t nodes = 1;
        bool for_each(pugi::xml_node&) override
        {
            ++nodes;
            return true;
        }
    } count;
    state_->body.traverse(count);
    return count.nodes;
}

std::size_t WordDocument::replace(std::span<const Replacement> replacements)
{
    // An empty list returns 0 without walking the tree.
    return replacements.empty() ? 0 : replace_in_tree(state_->body, replacements);
}

void WordDocument::stamp_properties(std::chrono::system_clock::time_point time, std::string_view modified_by)
{
    state_->stamp_properties(time, modified_by);
}

std::filesystem::path WordDocument::save_new(const std::filesystem::path& folder, std::string_view stem,
                                             unsigned first_copy) const
{
    // Reports failure as text: an empty string means the parts were written, anything else is the
    // reason. Only PackageError is turned into text; other exceptions pass through.
    const FileWriter write_parts = [&](const std::filesystem::path& temporary) -> std::string {
        try {
            state_->parts.write(temporary);
            return {};
        } catch (const package::PackageError& error) {
            return error.what();
        }
    };
    try {
        return write_new_file(folder, stem, ".docx", write_parts, first_copy);
    } catch (const NewFileError& error) {
        // Running out of free names gets its own fixed text; for other failures the error's detail
        // is the reason. Either way the caller gets the path that failed along with it.
        const std::string reason =
            error.kind() == ErrorKind::names_taken ? std::string(detail::text_names_taken) : error.detail();
        throw detail::write_failed(error.path(), reason);
    }
}

}  // namespace tessivar::docx
