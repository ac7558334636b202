#include <engine/job/patent_list.hpp>

#include <toolkit/excel/workbook_rows.hpp>

namespace morlain {

std::string normalise_number(std::string_view text)
{
    std::string number;
    number.reserve(text.size());
    for (const char character : text)
        if (character != ' ' && character != '\t' && character != '\n')
            number += character;
    return number;
}

PatentList read_patent_list(const std::filesystem::path& list_path)
{
    PatentList patents;
    for (tessivar::excel::CellRow& row : tessivar::excel::read_first_worksheet(list_path)) {
        std::string number = normalise_number(row[0]);
        if (number.empty())
            continue;
        patents.push_back(
            {.number = std::move(number), .number_as_written = std::move(row[0]), .relevance = std::move(row[1])});
    }
    return patents;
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
