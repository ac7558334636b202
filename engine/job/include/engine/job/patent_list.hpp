#pragma once
// The job's list of publication numbers with their relevance values.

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

// The number with every space, tab and line feed removed; nothing else changes.
std::string normalise_number(std::string_view text);

// The rows of the spreadsheet's first worksheet, each its number in column A and its relevance
// in column B; a row whose number is empty once normalised is left out. Throws
// tessivar::ExcelError when the file cannot be read; for a file that is not a ZIP archive (CSV
// text, an old .xls workbook, anything else) its detail names the format and how to mend it.
PatentList read_patent_list(const std::filesystem::path& list_path);

// Takes the list's first patent out when its number holds no digit (0-9, full width too): a
// header row such as 公開號 or Publication No. Returns its number's cell text as written, or
// nothing when the first patent has a digit. Later patents without one stay in the list.
std::optional<std::string> take_header_row(PatentList& patents);

// The numbers of `patents`, in order.
std::vector<std::string> numbers_of(const PatentList& patents);

}  // namespace morlain
