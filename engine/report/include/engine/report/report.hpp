#pragma once
// The report: the template opened, one formatted table per patent appended,
// its heading, date and properties filled in, and saved under a new name.

#include <channel/start_data.hpp>
#include <toolkit/word/document.hpp>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace morlain {

// The report's file stem, before the numbering that keeps it from replacing a file.
inline constexpr const char* report_name = "檢索報告";
// The program the report's properties name as its last editor.
inline constexpr const char* report_editor = "Parvendo";

// What a patent's table shows.
struct PatentTable {
    std::string number{};                                  // a number ending in "S" is a design patent
    std::string title{};
    std::string relevance{};
    std::string applicant{};
    std::string application_day{};
    std::string publication_day{};
    std::string abstract{};
    std::optional<std::filesystem::path> drawing_path{};  // the saved drawing, if any
    std::string latin_font = channel::default_latin_font;
    std::string cjk_font = channel::default_cjk_font;
    bool page_break_before = true;
};

// What a patent's table had to go without; the report holds the table all the same.
struct TableWarnings {
    bool without_grid = false;                     // the template has no "Table Grid" style: no grid lines
    std::optional<std::string> drawing_failure{};  // why the drawing could not be placed, its cell left empty
    bool drawing_too_large = false;                // the drawing has more than max_drawing_pixels: left out,
                                                   // its cell empty

    bool any() const { return without_grid || drawing_failure.has_value() || drawing_too_large; }
};

// What the finished report says besides its tables.
struct ReportFinishing {
    std::string latin_font = channel::default_latin_font;
    std::string cjk_font = channel::default_cjk_font;
    double size_ratio = channel::default_size_ratio;  // scales the heading's and the date's size and line spacing
    std::chrono::year_month_day date{};                // the report date
    std::chrono::system_clock::time_point time{};      // when the report was made, for its properties
};

class Report {
public:
    // Opens `template_file` for a new report. Each patent's table goes at the end of the body once
    // for every body paragraph of the template that holds the heading placeholder "$$$A1$$$" (one
    // in a text box or a table cell does not count). Throws DocxError naming the file and the
    // reason, also when no body paragraph holds the placeholder: such a report would have no tables.
    static Report open(const std::filesystem::path& template_file);

    // Appends the patent's table, after a page break when asked. The tables of the patents before
    // it are done by then and leave the document's tree for the text they are saved as, unless a
    // patent's text held a "$" that may make a placeholder, which finish must then find: from
    // that patent on the tables stay in the tree. The grid style and the drawing
    // are optional: their failures are diagnostic lines (a drawing's is "插入圖片錯誤" and then the
    // reason) and come back as the table's warnings; a drawing that fails, or whose header gives
    // it more pixels than max_drawing_pixels, leaves its cell empty, but a design patent's abstract,
    // which shares the drawing's cell, stays. Any other failure is thrown.
    TableWarnings append_patent(const PatentTable& patent);

    // Whether a patent's table was appended, or begun and left by a failure: the next table then
    // needs a page break before it.
    bool holds_patent_tables() const { return holds_patent_tables_; }

    // Replaces "$$$A1$$$" by the heading "檢索前案" and "$$$D1$$$", "$$$D2$$$", "$$$D3$$$" by the
    // date's year, month and day (two digits), in the fonts and 14 pt, with an exact line spacing
    // of 14 pt for the heading and 26 pt for the date, each scaled by the ratio. The properties
    // then say the report was made and last changed by Parvendo at the time; its creator stays.
    void finish(const ReportFinishing& finishing);

    // The nodes of the document body's tree: what the report still holds to edit.
    std::size_t body_tree_nodes() const { return document_.body_tree_nodes(); }

    // Writes the report as `folder/stem.docx`, or `stem (2).docx`, `stem (3).docx`, ... when the
    // name is taken, from `stem (<first_copy>).docx` on when first_copy is above 1; never
    // overwrites a file and never leaves a partial one. Returns the path written. Throws
    // DocxError naming the path and the reason.
    std::filesystem::path save(const std::filesystem::path& folder, std::string_view stem, unsigned first_copy = 1) const;

private:
    Report(tessivar::docx::WordDocument document, std::size_t tables_per_patent);

    tessivar::docx::WordDocument document_;
    std::size_t tables_per_patent_;
    bool holds_patent_tables_ = false;
    bool seals_tables_ = true;
};

}  // namespace morlain
