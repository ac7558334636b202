/*
 * Fills in the heading and date of a finished report and stamps its properties. The replacements
 * are queued on the document and take effect together when the queue is executed, so the
 * placeholders must still be in place until then.
 */
#include <engine/report/report_finishing.hpp>

#include <ctime>

namespace morlain {
namespace {

constexpr double base_size_pt = 14;
constexpr double heading_spacing_pt = 14;
constexpr double date_spacing_pt = 26;

std::string two_digits(unsigned value)
{
    std::string text = std::to_string(value);
    return text.size() < 2 ? "0" + text : text;
}

}  // namespace

std::chrono::year_month_day local_today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#ifdef _WIN32
    // Both variants write into the caller's tm instead of a shared static one, but take their
    // arguments in opposite order.
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    return std::chrono::year{local.tm_year + 1900} / std::chrono::month{static_cast<unsigned>(local.tm_mon + 1)} /
           std::chrono::day{static_cast<unsigned>(local.tm_mday)};
}

void fill_heading_and_date(Document& document, const channel::StartData& start, std::chrono::year_month_day date)
{
    const double ratio = start.size_ratio;
    const tessivar::SetFormat heading{
        .new_font_name = start.font_english,
        .new_font_name_Chinese = start.font_chinese,
        .new_font_size = base_size_pt * ratio,
        .line_spacing = heading_spacing_pt * ratio,
        .new_alignment = tessivar::Alignment::left,
    };
    // Copied from the heading, so fonts, size and alignment stay the same; at a ratio of 2 the
    // spacing is 52 against the heading's 28.
    tessivar::SetFormat date_part = heading;
    date_part.line_spacing = date_spacing_pt * ratio;

    document.set(heading_placeholder, report_heading, heading);
    document.set(year_placeholder, std::to_string(static_cast<int>(date.year())), date_part);
    document.set(month_placeholder, two_digits(static_cast<unsigned>(date.month())), date_part);
    document.set(day_placeholder, two_digits(static_cast<unsigned>(date.day())), date_part);
    // The calls to set above only queue; without this one the placeholders would stay in the
    // report.
    document.execute_set();
}

void stamp_report(Document& document, std::chrono::system_clock::time_point time)
{
    document.doc().stamp_properties(time, report_editor);
}

}  // namespace morlain
