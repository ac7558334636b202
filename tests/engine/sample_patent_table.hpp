#pragma once
// One patent's table as the report tests fill it: an ordinary invention of a known applicant.

#include <engine/report/report.hpp>

#include <filesystem>
#include <optional>
#include <string>

namespace engine_test {

inline morlain::PatentTable sample_patent_table(std::string number,
                                                std::optional<std::filesystem::path> drawing = std::nullopt,
                                                bool page_break_before = true)
{
    return {.number = std::move(number),
            .title = "電子裝置",
            .relevance = "X",
            .applicant = "華星電子股份有限公司",
            .application_day = "2021年03月15日",
            .publication_day = "2022年01月01日",
            .abstract = "一種電子裝置。",
            .drawing_path = std::move(drawing),
            .page_break_before = page_break_before};
}

}  // namespace engine_test
