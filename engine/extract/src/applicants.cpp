/*
 * Reads the applicants from the element that follows the last td whose whole text is the applicant
 * label. No label, no following element and no text left after trimming all end in nullopt, so a
 * returned string is never empty.
 */
#include "engine/extract/applicants.hpp"

#include "extraction_texts.hpp"

#include <engine/core/text.hpp>
#include <engine/core/utf8.hpp>

#include <string_view>
#include <vector>

namespace morlain {
namespace {

bool is_applicant_label(const html::Element& cell)
{
    // The trimmed view points into a temporary string, which lives until the comparison is done.
    // Concatenating the nodes lets a label split by inner tags still match.
    return utf8::trim_unicode_space(cell.concatenated_text()) == texts::applicant_word;
}

}  // namespace

std::optional<std::string> applicants_of(const html::Document& page)
{
    const std::vector<html::Element> labels = page.find_all("td", is_applicant_label);
    if (labels.empty())
        return std::nullopt;
    const std::optional<html::Element> value = labels.back().next_element_sibling();
    if (!value)
        return std::nullopt;
    std::vector<std::string> applicants;
    for (const std::string& node : value->text_nodes())
        if (const std::string_view applicant = utf8::trim_unicode_space(node); !applicant.empty())
            applicants.emplace_back(applicant);
    if (applicants.empty())
        return std::nullopt;
    return join(applicants, applicant_separator);
}

}  // namespace morlain
