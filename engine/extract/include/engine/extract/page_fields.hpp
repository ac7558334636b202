#pragma once
// The report's short fields, taken from a page's plain text by fixed text markers, and the
// applicants from the page's applicant cell.

#include "engine/extract/html/document.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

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
// The same for a page whose text (html::page_text) is already at hand.
PageFields extract_fields(const html::Document& page, std::string_view page_text);

// How many labels missing_labels looks for: the title's, the applicant's, the application day's
// and the publication day's.
inline constexpr std::size_t field_label_count = 4;

// The labels of the title, applicant, application day and publication day that extract_fields
// looked for in `page_text` and did not find, in that order, as the page shows them: "GPSS",
// "申請人", "申請日", and "公開日", or "公告日" on a page that names only that day. A field whose
// label is missing holds what extract_fields gives it all the same.
std::vector<std::string> missing_labels(std::string_view page_text);

}  // namespace morlain
