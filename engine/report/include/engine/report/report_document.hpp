#pragma once
// The report: the toolkit's word document, which the engine fills with one
// formatted table per patent.

#include <channel/start_data.hpp>
#include <toolkit/word/table.hpp>
#include <toolkit/word/word_model.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_set>

namespace morlain {

// The named arguments of Document::add_table, in their order.
struct PatentTable {
    std::string abstract{};
    std::string PAPN{};                               // a number ending in "S" is a design patent
    std::string title{};
    std::size_t rows = 6;                             // rows of an ordinary patent's table; a design patent gets one more
    std::size_t cols = 4;
    std::optional<std::filesystem::path> image_path{};  // the drawing, if one was saved
    std::string relevance{};
    std::string font_English = channel::default_font_english;
    std::string font_Chinese = channel::default_font_chinese;
    bool add_page_break = true;                       // a page break before the table
    std::string applicant{};
    std::string application_day{};
    std::string publication_day{};
};

class Document : public tessivar::Word_Model::Document {
public:
    Document() = default;

    // Opens the registered template, as the base does, for a new report.
    void run_version(const std::string& version, const tessivar::RunVersionOptions& options);

    // Empties the cell at (`row`, `column`) and writes `text` into it, centred
    // both ways, in 12 points and the two fonts.
    void add_text(tessivar::docx::Table& table, std::size_t row, std::size_t column, const std::string& text,
                  const std::string& font_English = channel::default_font_english,
                  const std::string& font_Chinese = channel::default_font_chinese);

    // For every body paragraph that holds `old_text`, appends one patent table
    // at the end of the body. The table style and the drawing are optional:
    // their failures are diagnostic lines (a drawing's is "插入圖片錯誤" and then
    // the reason, the drawing's cell left empty); any other failure is thrown.
    void add_table(const std::string& old_text, const PatentTable& patent);

private:
    // The page-break paragraphs add_table appended: they hold no text, so a
    // report of thousands of patents is not re-read for every new table.
    std::unordered_set<std::size_t> own_page_breaks_;
};

}  // namespace morlain
