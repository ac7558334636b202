/*
 * Reads the patent list from a workbook's first two columns, number and relevance, and prepares it
 * for a job. A row whose number is empty once its blanks are gone is passed over, while one with a
 * control character, or with a formula without a value in the first column, is reported with its
 * row number. A header row has to be taken off before positions or numbers are handed out, since
 * its removal shifts the entries after it.
 */
#include <engine/job/patent_list.hpp>

#include <engine/job/failure_reason.hpp>
#include <engine/job/list_format.hpp>
#include <engine/job/progress_messages.hpp>

#include <toolkit/excel/excel_error.hpp>
#include <toolkit/excel/workbook_rows.hpp>

#include <algorithm>
#include <string>

namespace morlain {
namespace {

constexpr std::string_view full_width_digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};

bool holds_digit(std::string_view number)
{
    // A full-width digit takes several bytes in UTF-8, so it is searched for as a string and not
    // as a character.
    return std::ranges::any_of(number, [](char character) { return character >= '0' && character <= '9'; }) ||
           std::ranges::any_of(full_width_digits,
                               [&](std::string_view digit) { return number.find(digit) != std::string_view::npos; });
}

}  // namespace

// Drops blanks wherever they stand, not only at the ends: " TW I123" becomes "TWI123". A carriage
// return stays in and is caught later by holds_control_character.
std::string normalise_number(std::string_view text)
{
    std::string number;
    number.reserve(text.size());
    for (const char character : text)
        if (character != ' ' && character != '\t' && character != '\n')
            number += character;
    return number;
}

namespace {

// The first visible worksheet; a file in another format than a workbook is refused with a reason
// that names its format and how to mend it.
tessivar::excel::WorksheetContents sheet_of_list(const std::filesystem::path& list_path)
{
    try {
        return tessivar::excel::read_first_worksheet_contents(list_path);
    } catch (const tessivar::ExcelError& error) {
        const std::string advice = list_format_advice(list_format_of(list_path));
        // No advice means that the format does not explain the refusal, so the first error goes on
        // unchanged.
        if (advice.empty())
            throw;
        throw tessivar::ExcelError(error.what(), list_path, advice);
    }
}

bool holds_control_character(std::string_view number)
{
    // The cast keeps the bytes of multibyte characters, negative where char is signed, from
    // passing for control characters.
    return std::ranges::any_of(number, [](char character) { return static_cast<unsigned char>(character) < 0x20; });
}

}  // namespace

ListContents read_list_contents(const std::filesystem::path& list_path)
{
    tessivar::excel::WorksheetContents sheet = sheet_of_list(list_path);
    ListContents list;
    // Indexes start at 0 but rows are reported from 1, so a formula at index 4 becomes row 5.
    // Formulas in other columns leave the number intact and are not reported.
    for (const tessivar::excel::CellPosition& formula : sheet.formulas_without_value)
        if (formula.column == 0)
            list.skipped.push_back({.row = formula.row + 1, .why = SkippedRow::Why::formula_without_value});
    for (std::size_t index = 0; index < sheet.rows.size(); ++index) {
        tessivar::excel::CellRow& row = sheet.rows[index];
        std::string number = normalise_number(row[0]);
        if (number.empty())
            continue;
        if (holds_control_character(number)) {
            list.skipped.push_back({.row = index + 1, .why = SkippedRow::Why::control_character});
            continue;
        }
        // number_as_written keeps the cell's own text, blanks included, for take_header_row to
        // return.
        list.patents.push_back(
            {.number = std::move(number), .number_as_written = std::move(row[0]), .relevance = std::move(row[1])});
    }
    // Formula rows went in first and control-character rows after them, so rows 7 and then 3 are
    // put back into sheet order here.
    std::ranges::stable_sort(list.skipped, {}, &SkippedRow::row);
    return list;
}

PatentList read_patent_list(const std::filesystem::path& list_path)
{
    return read_list_contents(list_path).patents;
}

std::string skipped_row_line(const SkippedRow& row)
{
    const std::string_view why = row.why == SkippedRow::Why::formula_without_value
                                     ? progress::formula_without_value_suffix
                                     : progress::control_character_suffix;
    return std::string(progress::skipped_row_prefix).append(std::to_string(row.row)).append(why);
}

// Takes the first entry for a header when its number holds no digit: "公開號" is removed, "TWI123"
// stays. Call it once per list, since a second call would test the next row.
std::optional<std::string> take_header_row(PatentList& patents)
{
    if (patents.empty() || holds_digit(patents.front().number))
        return std::nullopt;
    std::string header = std::move(patents.front().number_as_written);
    patents.erase(patents.begin());
    return header;
}

std::vector<std::string> numbers_of(const PatentList& patents)
{
    std::vector<std::string> numbers;
    numbers.reserve(patents.size());
    for (const ListedPatent& patent : patents)
        numbers.push_back(patent.number);
    return numbers;
}

}  // namespace morlain
