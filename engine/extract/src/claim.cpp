/*
 * Takes the claims from a section panel, chosen by the wording of its heading, and writes the
 * trimmed text nodes of its body one per line. Panels are tried in document order until one has
 * both a matching heading and a body.
 */
#include "engine/extract/abstract_claim.hpp"

#include "extraction_texts.hpp"
#include "engine/extract/html/document.hpp"
#include "engine/core/text.hpp"
#include "engine/core/utf8.hpp"

namespace morlain {
namespace {

std::string claims_text(const html::Element& body)
{
    std::string claims;
    for (const std::string& node : body.text_nodes()) {
        const std::string_view trimmed = utf8::trim_unicode_space(node);
        if (trimmed.empty())
            continue;
        // The line feed goes before every piece but the first, so " a ", "\n" and "b" give "a\nb"
        // with none at the end.
        if (!claims.empty())
            claims += '\n';
        claims += trimmed;
    }
    return claims;
}

}  // namespace

std::string claims_of(const html::Document& page)
{
    const auto is_section_panel = [](const html::Element& div) {
        return div.class_attribute_is(texts::section_panel_classes);
    };
    for (const html::Element& panel : page.find_all("div", is_section_panel)) {
        const auto heading = panel.find_first(
            "h3", [](const html::Element& title) { return title.has_class(texts::panel_title_class); });
        if (!heading || !contains(heading->concatenated_text(), texts::claims_heading_word))
            continue;
        const auto body = panel.find_first(
            "div", [](const html::Element& div) { return div.has_class(texts::panel_body_class); });
        // A matching panel without a body lets the search go on, but an empty body ends it with
        // "".
        if (body)
            return claims_text(*body);
    }
    return {};
}

}  // namespace morlain
