#pragma once
// The job's list of publication numbers with their relevance values.

#include <filesystem>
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

// The numbers of `patents`, in order.
std::vector<std::string> numbers_of(const PatentList& patents);

}  // namespace morlain
