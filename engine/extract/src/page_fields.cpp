#include "engine/extract/page_fields.hpp"

#include "extraction_texts.hpp"
#include "engine/extract/applicants.hpp"
#include "engine/extract/html/page_text.hpp"
#include "engine/core/text.hpp"
#include "engine/core/utf8.hpp"

#include <optional>

namespace morlain {
namespace {

// The text after the last occurrence of `marker`, occurrences counted left to
// right without overlap; the whole text when `marker` does not occur.
std::string_view after_last(std::string_view text, std::string_view marker)
{
    std::size_t rest = 0;
    for (std::size_t found; (found = text.find(marker, rest)) != std::string_view::npos;)
        rest = found + marker.size();
    return text.substr(rest);
}

// The text before the first occurrence of `marker`; the whole text when it does not occur.
std::string_view before_first(std::string_view text, std::string_view marker)
{
    return text.substr(0, text.find(marker));
}

std::string code_point_range(const std::vector<std::string_view>& points, std::size_t first, std::size_t end)
{
    std::string range;
    for (std::size_t i = first; i < end && i < points.size(); ++i)
        range += points[i];
    return range;
}

std::string publication_day_of(std::string_view page_text)
{
    if (contains(page_text, texts::publication_day_word))
        return format_day(line_after(page_text, texts::publication_day_label));
    if (contains(page_text, texts::announcement_day_word))
        return format_day(line_after(page_text, texts::announcement_day_label));
    return {};
}

}  // namespace

std::string line_after(std::string_view page_text, std::string_view label)
{
    return std::string(before_first(after_last(page_text, label), "\n"));
}

std::string format_day(std::string_view day)
{
    const std::vector<std::string_view> points = utf8::code_points(day);
    return code_point_range(points, 0, 4) + std::string(texts::year_mark) + code_point_range(points, 4, 6) +
           std::string(texts::month_mark) + code_point_range(points, 6, points.size()) + std::string(texts::day_mark);
}

PageFields extract_fields(std::string_view page_text)
{
    PageFields fields;
    fields.full_text = before_first(after_last(page_text, texts::full_text_start), texts::full_text_end);
    fields.title = line_after(page_text, texts::title_label);
    fields.applicant = line_after(page_text, texts::applicant_label);
    fields.application_day = format_day(line_after(page_text, texts::application_day_label));
    fields.publication_day = publication_day_of(page_text);
    return fields;
}

PageFields extract_fields(const html::Document& page)
{
    PageFields fields = extract_fields(html::page_text(page));
    if (std::optional<std::string> applicants = applicants_of(page))
        fields.applicant = std::move(*applicants);
    return fields;
}

}  // namespace morlain
