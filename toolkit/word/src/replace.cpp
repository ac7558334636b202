#include "replace.hpp"

#include "formatting.hpp"
#include "text.hpp"
#include "xml.hpp"

#include <string>
#include <vector>

namespace tessivar::docx::detail {
namespace {

// One content child of a run and the span of the paragraph's text it reads as.
struct Piece {
    pugi::xml_node node;
    std::size_t run;     // index into Layout::runs
    std::size_t start;
    std::size_t size;
};

// A paragraph's text and where each piece of it stands in the XML.
struct Layout {
    std::string text;
    std::vector<pugi::xml_node> runs;
    std::vector<Piece> pieces;
};

Layout layout_of(pugi::xml_node paragraph)
{
    Layout layout;
    for_each_run(paragraph, [&](pugi::xml_node run) {
        const std::size_t index = layout.runs.size();
        layout.runs.push_back(run);
        for (pugi::xml_node child = run.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element || named(child, "w:rPr"))
                continue;
            const std::string_view text = run_content_text(child);
            layout.pieces.push_back({child, index, layout.text.size(), text.size()});
            layout.text += text;
        }
    });
    return layout;
}

bool content_before(pugi::xml_node node)
{
    for (pugi::xml_node sibling = node.previous_sibling(); sibling; sibling = sibling.previous_sibling())
        if (sibling.type() == pugi::node_element && !named(sibling, "w:rPr"))
            return true;
    return false;
}

bool content_after(pugi::xml_node node)
{
    for (pugi::xml_node sibling = node.next_sibling(); sibling; sibling = sibling.next_sibling())
        if (sibling.type() == pugi::node_element)
            return true;
    return false;
}

void keep_spaces(pugi::xml_node text)
{
    set_attribute(text, "xml:space", "preserve");
}

// Moves the run's content from `offset` bytes into the piece `node` on into a new run right
// after it, with the same properties, and returns the new run.
pugi::xml_node split_run(pugi::xml_node run, pugi::xml_node node, std::size_t offset)
{
    pugi::xml_node tail = run.parent().insert_child_after("w:r", run);
    for (pugi::xml_attribute attribute : run.attributes())
        tail.append_attribute(attribute.name()) = attribute.value();
    if (pugi::xml_node properties = run.child("w:rPr"))
        tail.append_copy(properties);
    pugi::xml_node first_moved = node;
    if (offset > 0) {
        const std::string text(run_content_text(node));
        if (offset < text.size()) {
            node.text().set(text.substr(0, offset).c_str());
            keep_spaces(node);
            pugi::xml_node rest = tail.append_child("w:t");
            keep_spaces(rest);
            rest.text().set(text.substr(offset).c_str());
        }
        first_moved = node.next_sibling();
    }
    for (pugi::xml_node moving = first_moved; moving;) {
        const pugi::xml_node next = moving.next_sibling();
        tail.append_move(moving);
        moving = next;
    }
    return tail;
}

const Piece& piece_holding(const Layout& layout, std::size_t begin, std::size_t end)
{
    for (const Piece& piece : layout.pieces)
        if (piece.size > 0 && piece.start <= begin && end <= piece.start + piece.size)
            return piece;
    return layout.pieces.front();   // not reached: every byte of the text lies in a piece
}

// Replaces the text [begin, end) and returns the run holding the new text.
pugi::xml_node replace_span(const Layout& layout, std::size_t begin, std::size_t end, const Replacement& replacement)
{
    const Piece& first = piece_holding(layout, begin, begin + 1);
    const Piece& last = piece_holding(layout, end - 1, end);
    const pugi::xml_node first_run = layout.runs[first.run];
    const pugi::xml_node last_run = layout.runs[last.run];

    // What follows the old text stays in a run of its own, and so does what precedes it.
    const std::size_t end_offset = end - last.start;
    if (end_offset < last.size || content_after(last.node))
        split_run(last_run, last.node, end_offset);
    const std::size_t begin_offset = begin - first.start;
    pugi::xml_node matched_first = first_run;
    if (begin_offset > 0 || content_before(first.node))
        matched_first = split_run(first_run, first.node, begin_offset);

    pugi::xml_node run = matched_first.parent().insert_child_before("w:r", matched_first);
    if (pugi::xml_node properties = first_run.child("w:rPr"))
        run.append_copy(properties);
    if (!replacement.latin_font.empty())
        set_latin_font(run, replacement.latin_font);
    if (!replacement.east_asian_font.empty())
        set_east_asian_font(run, replacement.east_asian_font);
    if (replacement.size.emu() > 0)
        set_font_size(run, replacement.size);
    append_run_text(run, replacement.new_text);

    // Proofing marks and bookmarks between the old runs stay where they are.
    std::vector<pugi::xml_node> matched{matched_first};
    for (std::size_t index = first.run + 1; index < last.run; ++index)
        matched.push_back(layout.runs[index]);
    if (last.run != first.run)
        matched.push_back(last_run);
    for (pugi::xml_node old : matched)
        old.parent().remove_child(old);
    return run;
}

}  // namespace

std::size_t replace_in_paragraph(pugi::xml_node paragraph, const Replacement& replacement)
{
    const std::string& old_text = replacement.old_text;
    if (old_text.empty())
        return 0;
    std::size_t count = 0;
    std::size_t from = 0;
    for (Layout layout = layout_of(paragraph);; layout = layout_of(paragraph)) {
        const std::size_t begin = layout.text.find(old_text, from);
        if (begin == std::string::npos)
            break;
        const pugi::xml_node run = replace_span(layout, begin, begin + old_text.size(), replacement);
        ++count;
        // Go on after the new text, which may hold the old one.
        from = begin + run_text(run).size();
    }
    if (count > 0) {
        set_paragraph_alignment(paragraph, replacement.alignment);
        if (replacement.exact_line_spacing.emu() > 0)
            set_exact_line_spacing(paragraph, replacement.exact_line_spacing);
    }
    return count;
}

}  // namespace tessivar::docx::detail
