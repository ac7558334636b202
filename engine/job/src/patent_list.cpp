#include <engine/job/patent_list.hpp>

#include <toolkit/excel/excel_model.hpp>

namespace morlain {
namespace {

const tessivar::Excel_Model excel_model;

}  // namespace

std::string normalise_number(std::string_view text)
{
    std::string number;
    number.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            number += c;
    return number;
}

PatentList make_patent_list(const std::vector<std::string>& number_column,
                            const std::vector<std::string>& relevance_column)
{
    PatentList list;
    for (std::size_t row = 0; row < number_column.size(); ++row) {
        std::string number = normalise_number(number_column[row]);
        if (number.empty())
            continue;
        list.numbers.push_back(std::move(number));
        list.written.push_back(number_column[row]);
        if (row < relevance_column.size())
            list.relevance.push_back(relevance_column[row]);
    }
    // A short relevance column ends early: once a row lies beyond it, so do all
    // later rows, so the kept values still line up with the kept numbers.
    return list;
}

PatentList read_patent_list(const std::filesystem::path& list_path)
{
    const auto workbook = excel_model.get_excel(list_path);
    static const std::vector<std::string> no_column;
    if (workbook.empty() || workbook[0].empty())
        return {};
    const auto& sheet = workbook[0];
    return make_patent_list(sheet[0], sheet.size() > 1 ? sheet[1] : no_column);
}

}  // namespace morlain
