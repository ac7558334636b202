#pragma once
// The job's list of publication numbers with their relevance values.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace morlain {

// One patent of the list.
struct ListedPatent {
    std::string number;             // normalised, never empty
    std::string number_as_written;  // the number's cell text before normalising
    std::string relevance;          // "" when the list gives none

    bool operator==(const ListedPatent&) const = default;
};

// The list's patents, in spreadsheet order.
using PatentList = std::vector<ListedPatent>;

// A row of the list left out for what its number cell holds, which the job tells.
struct SkippedRow {
    enum class Why {
        formula_without_value,  // a formula whose result its producer never computed
        control_character,      // a control character (U+0000 to U+001F) once normalised, which no
                                // folder, request or file could carry whole
    };
    std::size_t row = 0;  // the spreadsheet's row number, from 1
    Why why = Why::formula_without_value;

    bool operator==(const SkippedRow&) const = default;
};

// What the list holds.
struct ListContents {
    PatentList patents;
    std::vector<SkippedRow> skipped;  // in row order
};

// The number with every space, tab and line feed removed; nothing else changes.
std::string normalise_number(std::string_view text);

// The rows of the spreadsheet's first visible worksheet, each its number in column A and its
// relevance in column B; a row whose number is empty once normalised is left out, and one whose
// number is a formula without a value or holds a control character is left out and listed in
// `skipped`. Throws tessivar::ExcelError when the file cannot be read; for a file that is not a
// ZIP archive (CSV text, an old .xls workbook, anything else) its detail names the format and how
// to mend it.
ListContents read_list_contents(const std::filesystem::path& list_path);

// The patents of read_list_contents.
PatentList read_patent_list(const std::filesystem::path& list_path);

// The progress line that tells of `row`, e.g. "第 3 列的公開號是沒有計算結果的公式，已略過".
std::string skipped_row_line(const SkippedRow& row);

// Takes the list's first patent out when its number holds no digit (0-9, full width too): a
// header row such as 公開號 or Publication No. Returns its number's cell text as written, or
// nothing when the first patent has a digit. Later patents without one stay in the list.
std::optional<std::string> take_header_row(PatentList& patents);

// The numbers of `patents`, in order.
std::vector<std::string> numbers_of(const PatentList& patents);

}  // namespace morlain
