/*
 * Carries a report from template to saved file. Opening counts the body paragraphs that hold the
 * heading placeholder, and that count decides how many times each patent's table is appended.
 * Finishing then replaces the heading and date placeholders and stamps the properties, so it
 * belongs after the last patent and before saving. Between appends, a flag decides whether
 * finished tables may be sealed out of the editable tree, which keeps the tree small over many
 * patents.
 */
#include <engine/report/report.hpp>

#include "patent_table.hpp"

#include <engine/core/text.hpp>

#include <toolkit/package/package_error.hpp>
#include <toolkit/word/error.hpp>

#include <string>
#include <utility>
#include <vector>

namespace morlain {
namespace {

using tessivar::docx::Length;
using tessivar::docx::Replacement;

// The heading's place in the template: each body paragraph holding it gives every patent a table,
// and a template needs at least one.
constexpr const char* heading_placeholder = "$$$A1$$$";
constexpr const char* year_placeholder = "$$$D1$$$";
constexpr const char* month_placeholder = "$$$D2$$$";
constexpr const char* day_placeholder = "$$$D3$$$";
constexpr const char* report_heading = "檢索前案";
// Why a template whose body has no paragraph holding the heading placeholder is refused.
constexpr const char* no_table_place = "範本沒有可放入專利表格的「$$$A1$$$」段落";
constexpr const char* template_refused = "無法開啟範本 ";

// Points at a ratio of 1; heading_and_date multiplies each by the report's ratio.
constexpr double base_size_pt = 14;
constexpr double heading_spacing_pt = 14;
constexpr double date_spacing_pt = 26;

// Pads with one zero: 3 gives "03" and 12 stays "12".
std::string two_digits(unsigned value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

// The body paragraphs that hold the heading placeholder.
std::size_t placeholder_paragraphs(const tessivar::docx::WordDocument& document)
{
    // Counts paragraphs, not occurrences: one that holds the placeholder twice still adds one
    // table per patent.
    std::size_t count = 0;
    for (const tessivar::docx::Paragraph& paragraph : document.paragraphs())
        if (contains(paragraph.text(), heading_placeholder))
            ++count;
    return count;
}

// Whether the patent's texts hold a "$": labels hold none, so only such a table may hold a placeholder.
bool may_hold_placeholder(const PatentTable& patent)
{
    // One "$" anywhere is enough, so a price such as "$5" also counts; the cost is only that
    // tables stay in the tree.
    for (const std::string* text : {&patent.number, &patent.title, &patent.relevance, &patent.applicant,
                                    &patent.application_day, &patent.publication_day, &patent.abstract})
        if (contains(*text, "$"))
            return true;
    return false;
}

// The heading and the three date parts, in this order.
std::vector<Replacement> heading_and_date(const ReportFinishing& finishing)
{
    // At a ratio of 1.5 the text is 21 pt, with a line spacing of 21 pt for the heading and 39 pt
    // for the date.
    const double ratio = finishing.size_ratio;
    const Replacement heading{
        .old_text = heading_placeholder,
        .new_text = report_heading,
        .latin_font = finishing.latin_font,
        .east_asian_font = finishing.cjk_font,
        .size = Length::from_pt(base_size_pt * ratio),
        .exact_line_spacing = Length::from_pt(heading_spacing_pt * ratio),
        .alignment = tessivar::Alignment::left,
    };
    // Copies the heading's fonts, size and alignment, so a change to those reaches the date as
    // well; only the texts and the line spacing differ.
    const auto date_part = [&](const char* placeholder, std::string text) {
        Replacement part = heading;
        part.old_text = placeholder;
        part.new_text = std::move(text);
        part.exact_line_spacing = Length::from_pt(date_spacing_pt * ratio);
        return part;
    };
    const std::chrono::year_month_day date = finishing.date;
    // 5 March 2024 gives "2024", "03" and "05"; the year is not padded.
    return {
        heading,
        date_part(year_placeholder, std::to_string(static_cast<int>(date.year()))),
        date_part(month_placeholder, two_digits(static_cast<unsigned>(date.month()))),
        date_part(day_placeholder, two_digits(static_cast<unsigned>(date.day()))),
    };
}

}  // namespace

// Private, so that a report comes from open, which has made sure the count is at least one.
Report::Report(tessivar::docx::WordDocument document, std::size_t tables_per_patent)
    : document_(std::move(document)), tables_per_patent_(tables_per_patent)
{
}

Report Report::open(const std::filesystem::path& template_file)
{
    // The count is taken before any table exists, so a placeholder inside a patent's own text can
    // never change it.
    tessivar::docx::WordDocument document = tessivar::docx::WordDocument::open(template_file);
    const std::size_t tables_per_patent = placeholder_paragraphs(document);
    if (tables_per_patent == 0)
        throw tessivar::DocxError(tessivar::package::failure_text(template_refused, template_file, no_table_place),
                                  {.path = template_file, .detail = no_table_place});
    return Report(std::move(document), tables_per_patent);
}

TableWarnings Report::append_patent(const PatentTable& patent)
{
    // Sealing comes before the flag is updated and before the new table is added. If the third
    // patent is the first with a "$", its call still seals the second's tables, and from the
    // fourth call on nothing is sealed, so the third's stay in the tree. Once false, the flag
    // never turns true again.
    if (seals_tables_)
        document_.seal_appended_blocks();
    seals_tables_ = seals_tables_ && !may_hold_placeholder(patent);
    // Set first: a table that fails halfway still stands in the document.
    holds_patent_tables_ = true;
    TableWarnings warnings;
    // With two placeholder paragraphs the patent gets two identical tables. Their warnings are
    // merged: a flag is set if either table raised it, and the first drawing failure's reason is
    // kept.
    for (std::size_t table = 0; table < tables_per_patent_; ++table) {
        TableWarnings table_warnings = append_patent_table(document_, patent);
        warnings.without_grid = warnings.without_grid || table_warnings.without_grid;
        warnings.drawing_too_large = warnings.drawing_too_large || table_warnings.drawing_too_large;
        if (!warnings.drawing_failure)
            warnings.drawing_failure = std::move(table_warnings.drawing_failure);
    }
    return warnings;
}

void Report::finish(const ReportFinishing& finishing)
{
    // All four replacements go in one call, built from the same finishing values.
    document_.replace(heading_and_date(finishing));
    document_.stamp_properties(finishing.time, report_editor);
}

std::filesystem::path Report::save(const std::filesystem::path& folder, std::string_view stem, unsigned first_copy) const
{
    return document_.save_new(folder, stem, first_copy);
}

}  // namespace morlain
