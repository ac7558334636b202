#pragma once
// The job's list of publication numbers with their relevance values.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace morlain {

struct PatentList {
    std::vector<std::string> numbers;    // normalised, none empty, in spreadsheet order
    std::vector<std::string> relevance;  // position by position with `numbers`; may be shorter
    std::vector<std::string> written;    // each number's cell text before normalising, position by position
};

// The number with every space, tab and line feed removed; nothing else changes.
std::string normalise_number(std::string_view text);

// Normalises the numbers and drops every position whose number is then empty,
// in both columns alike, so that each number keeps the relevance of its own row.
PatentList make_patent_list(const std::vector<std::string>& number_column,
                            const std::vector<std::string>& relevance_column);

// The first two columns of the spreadsheet's first worksheet; throws
// tessivar::ExcelError when the file cannot be read.
PatentList read_patent_list(const std::filesystem::path& list_path);

}  // namespace morlain
