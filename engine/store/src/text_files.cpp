#include "engine/store/text_files.hpp"

#include <toolkit/errors/error.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>
#include <utility>

#include "data_folder_texts.hpp"
#include "engine/store/patent_folder.hpp"
#include "engine/store/staged_file.hpp"

namespace morlain {

namespace {

namespace texts = data_folder_texts;

// The eight files in the order they are written, each with the text it holds: a field of
// `record`, or `full_text` and `drawing_path`, which the record does not hold as text. One table
// for writing and reading back, so the two cannot drift apart.
template <typename Record, typename Text>
std::array<std::pair<std::u8string_view, Text*>, 8> text_files_of(Record& record, Text& full_text,
                                                                  Text& drawing_path)
{
    return {{
        {texts::title_file, &record.title},
        {texts::application_day_file, &record.application_day},
        {texts::publication_day_file, &record.publication_day},
        {texts::abstract_file, &record.abstract},
        {texts::applicant_file, &record.applicant},
        {texts::full_text_file, &full_text},
        {texts::drawing_path_file, &drawing_path},
        {texts::claim_file, &record.claim},
    }};
}

// `value` with every line feed written as the Windows line end, as text mode writes it there:
// built whole, so that the file takes it in one write.
std::string with_windows_line_ends(std::string_view value)
{
    std::string bytes;
    bytes.reserve(value.size() + static_cast<std::size_t>(std::count(value.begin(), value.end(), '\n')));
    for (std::size_t line_feed = value.find('\n'); line_feed != std::string_view::npos; line_feed = value.find('\n')) {
        bytes += value.substr(0, line_feed);
        bytes += texts::windows_line_end;
        value.remove_prefix(line_feed + 1);
    }
    bytes += value;
    return bytes;
}

// `bytes` with every Windows line end read as a line feed: the exact inverse of the writing,
// since each line feed written got exactly one carriage return just before it.
std::string with_line_feeds(std::string_view bytes)
{
    std::string text;
    text.reserve(bytes.size());
    for (std::size_t line_end = bytes.find(texts::windows_line_end); line_end != std::string_view::npos;
         line_end = bytes.find(texts::windows_line_end)) {
        text += bytes.substr(0, line_end);
        text += '\n';
        bytes.remove_prefix(line_end + texts::windows_line_end.size());
    }
    text += bytes;
    return text;
}

std::optional<std::string> read_whole(const std::filesystem::path& file)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    if (stream.bad() || !stream.is_open())
        return std::nullopt;
    return bytes;
}

void remove_marker(const std::filesystem::path& marker)
{
    std::error_code error;
    std::filesystem::remove(marker, error);
    if (error)
        throw tessivar::Error(tessivar::ErrorKind::file_failed,
                              std::string(texts::cannot_remove) + tessivar::utf8_of(marker) +
                                  std::string(texts::reason_separator) + error.message(),
                              {.path = marker, .detail = error.message()});
}

}  // namespace

void write_text_files(const std::filesystem::path& install_root, const std::string& number,
                      const PatentRecord& record, const std::string& full_text,
                      const std::optional<std::filesystem::path>& saved_pdf)
{
    const std::filesystem::path folder = patent_folder_of(install_root, number);
    remove_marker(folder / texts::complete_set_file);
    const std::string drawing_path = record.drawing_path.value_or("");
    for (const auto& [name, value] : text_files_of(record, full_text, drawing_path)) {
        StagedFile file(folder / name);
        file.write(with_windows_line_ends(*value));
        file.commit();
    }
    StagedFile marker(folder / texts::complete_set_file);
    marker.write(saved_pdf ? tessivar::utf8_of(saved_pdf->filename()) : std::string());
    marker.commit();
}

std::optional<StoredTexts> read_text_files(const std::filesystem::path& install_root, const std::string& number)
{
    const std::filesystem::path folder = patent_folder_of(install_root, number);
    std::optional<std::string> pdf_name = read_whole(folder / texts::complete_set_file);
    if (!pdf_name)
        return std::nullopt;
    StoredTexts stored{.record = {}, .full_text = {}, .pdf_name = std::move(*pdf_name)};
    std::string drawing_path;
    for (const auto& [name, value] : text_files_of(stored.record, stored.full_text, drawing_path)) {
        const std::optional<std::string> bytes = read_whole(folder / name);
        if (!bytes)
            return std::nullopt;
        *value = with_line_feeds(*bytes);
    }
    if (!drawing_path.empty())
        stored.record.drawing_path = std::move(drawing_path);
    return stored;
}

}  // namespace morlain
