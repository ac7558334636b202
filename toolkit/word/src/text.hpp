#pragma once
// Text in runs: what a run's content reads as, writing text into a run, and
// keeping every written character one that XML 1.0 can hold.

#include <pugixml.hpp>

#include <string>
#include <string_view>

namespace tessivar::docx::detail {

// `text` without what XML 1.0 cannot hold: control characters other than tab, line feed and
// carriage return, lone surrogates, U+FFFE, U+FFFF and bytes that are not UTF-8.
std::string xml_safe(std::string_view text);

// What one child of a run reads as: the text of `w:t`, "\t" for `w:tab`, "\n" for `w:br` and
// `w:cr`, nothing for anything else.
std::string_view run_content_text(pugi::xml_node child);
std::string run_text(pugi::xml_node run);
std::string paragraph_text(pugi::xml_node paragraph);

// Appends `text` to the run: `w:t` with spaces kept, "\n" (also "\r\n" and "\r") as `w:br`,
// "\t" as `w:tab`.
void append_run_text(pugi::xml_node run, std::string_view text);

// Whether runs inside `node` belong to the paragraph's text: hyperlinks, insertions, smart
// tags, simple fields, content controls; not deleted text, and not text boxes (their
// paragraphs are paragraphs of their own).
bool is_run_container(pugi::xml_node node);

// Calls `visit(run)` for every run of the paragraph in document order, including the runs of
// its run containers. The walk follows the parent links rather than recursing, so containers
// nested without end need no stack; `visit` must leave the tree as it is.
template <class Visit>
void for_each_run(pugi::xml_node container, Visit&& visit)
{
    for (pugi::xml_node child = container.first_child(); child;) {
        if (child.type() == pugi::node_element) {
            if (std::string_view(child.name()) == "w:r") {
                visit(child);
            } else if (is_run_container(child) && child.first_child()) {
                child = child.first_child();
                continue;
            }
        }
        while (!child.next_sibling() && child.parent() != container)
            child = child.parent();
        child = child.next_sibling();
    }
}

}  // namespace tessivar::docx::detail
