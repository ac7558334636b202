/*
 * Writes a patent record's fields and its full text as separate files in that patent's folder,
 * converting line ends on the way. Each file is written and committed before the next is opened,
 * so an exception part-way leaves the earlier files committed and the later ones not begun.
 */
#include "morlain/text_files.hpp"

#include <array>
#include <string_view>
#include <utility>

#include "data_folder_texts.hpp"
#include "morlain/staged_file.hpp"
#include "patent_folder.hpp"

namespace morlain {

namespace {

namespace texts = data_folder_texts;

// `value` with every line feed written as the Windows line end, as text mode writes it there.
void write_with_windows_line_ends(StagedFile& file, std::string_view value)
{
    // "A\nB" goes out as "A", the line end, then "B". A carriage return already before the line
    // feed is kept.
    for (std::size_t line_feed = value.find('\n'); line_feed != std::string_view::npos; line_feed = value.find('\n')) {
        file.write(value.substr(0, line_feed));
        file.write(texts::windows_line_end);
        value.remove_prefix(line_feed + 1);
    }
    file.write(value);
}

}  // namespace

void write_text_files(const std::filesystem::path& install_root, const std::string& PAPN, const PatentRecord& record,
                      std::string_view full_text)
{
    const std::filesystem::path folder = patent_folder_of(install_root, PAPN);
    // A named string, because the array below holds only views into it. An absent image path gives
    // a file with no text.
    const std::string img_path = record.img_path.value_or("");
    const std::array<std::pair<std::u8string_view, std::string_view>, 8> files{{
        {texts::title_file, record.title},
        {texts::application_day_file, record.application_day},
        {texts::publication_day_file, record.publication_day},
        {texts::abstract_file, record.abstract},
        {texts::applicant_file, record.applicant},
        {texts::full_text_file, full_text},
        {texts::img_path_file, img_path},
        {texts::claim_file, record.claim},
    }};
    for (const auto& [name, value] : files) {
        StagedFile file(folder / name);
        write_with_windows_line_ends(file, value);
        file.commit();
    }
}

}  // namespace morlain
