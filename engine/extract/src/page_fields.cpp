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
// right without overlap; the whole text when `marker` is empty or does not occur.
// Every label ends in a line feed, far rarer in the page text than the CJK bytes
// the labels begin with, so each occurrence is sought by its last byte.
std::string_view after_last(std::string_view text, std::string_view marker)
{
    if (marker.empty())
        return text;
    std::size_t rest = 0;
    // The first place the last byte of an occurrence after those found so far can take.
    std::size_t end = marker.size() - 1;
    while ((end = text.find(marker.back(), end)) != std::string_view::npos) {
        if (text.substr(end + 1 - marker.size(), marker.size()) == marker) {
            rest = end + 1;
            end = rest + marker.size() - 1;
        } else {
            ++end;
        }
    }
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

// The label the publication day is read after: the publication day's on a page that names it,
// else the announcement day's on one that names that; none on a page that names neither.
std::optional<std::string_view> publication_day_label_of(std::string_view page_text)
{
    if (contains(page_text, texts::publication_day_word))
        return texts::publication_day_label;
    if (contains(page_text, texts::announcement_day_word))
        return texts::announcement_day_label;
    return std::nullopt;
}

std::string publication_day_of(std::string_view page_text)
{
    const std::optional<std::string_view> label = publication_day_label_of(page_text);
    return label ? format_day(line_after(page_text, *label)) : std::string();
}

// A label as the page shows it: without the line breaks and spaces that follow it in the page text.
std::string shown_label(std::string_view label)
{
    return std::string(label.substr(0, label.find_last_not_of(" \n") + 1));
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

PageFields extract_fields(const html::Document& page, std::string_view page_text)
{
    PageFields fields = extract_fields(page_text);
    if (std::optional<std::string> applicants = applicants_of(page))
        fields.applicant = std::move(*applicants);
    return fields;
}

PageFields extract_fields(const html::Document& page)
{
    return extract_fields(page, html::page_text(page));
}

std::vector<std::string> missing_labels(std::string_view page_text)
{
    const std::optional<std::string_view> publication_label = publication_day_label_of(page_text);
    const std::string_view labels[field_label_count] = {texts::title_label, texts::applicant_label,
                                                        texts::application_day_label,
                                                        publication_label.value_or(texts::publication_day_label)};
    std::vector<std::string> missing;
    for (const std::string_view label : labels)
        if (!contains(page_text, label))
            missing.push_back(shown_label(label));
    return missing;
}

}  // namespace morlain
