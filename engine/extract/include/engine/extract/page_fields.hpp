#pragma once
// The report's short fields, taken from a page's plain text by fixed text markers, and the
// applicants from the page's applicant cell.

#include "engine/extract/html/document.hpp"

#include <string>
#include <string_view>

namespace morlain {

// The fields of one patent page that its plain text yields.
struct PageFields {
    std::string full_text;
    std::string title;
    std::string applicant;
    std::string application_day;
    std::string publication_day;

    friend bool operator==(const PageFields&, const PageFields&) = default;
};

// The text from the end of the last occurrence of `label` to the next line
// feed; the first line of `page_text` when `label` does not occur. `label` must not be empty.
std::string line_after(std::string_view page_text, std::string_view label);

// Characters 0-3, "年", characters 4-5, "月", the rest, "日": "20210315" gives
// "2021年03月15日". Characters are code points; a short `day` gives short pieces.
std::string format_day(std::string_view day);

// The full text, title, applicant, application and publication dates of a page text.
PageFields extract_fields(std::string_view page_text);

// The fields of a parsed page: those of its page text, but every applicant of its applicant cell
// (applicants_of) when it has one.
PageFields extract_fields(const html::Document& page);

}  // namespace morlain
