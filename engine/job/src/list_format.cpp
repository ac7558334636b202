/*
 * Tells what kind of file a patent list is from its leading bytes, so that a list the workbook
 * reader refused can be answered with fitting advice. Signatures are tried before the looser text
 * test, and a file that cannot be opened or read ends as unread.
 */
#include <engine/job/list_format.hpp>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

namespace morlain {
namespace {

// Enough of a text file to tell it from binary data.
constexpr std::size_t sample_size = 4096;

constexpr std::string_view zip_signature = "PK";
constexpr std::string_view compound_file_signature = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
// A UTF-16 text, which holds zero bytes, is told by its byte order mark.
constexpr std::array<std::string_view, 2> utf16_marks{"\xFF\xFE", "\xFE\xFF"};

bool is_text(std::string_view sample)
{
    if (std::ranges::any_of(utf16_marks, [&](std::string_view mark) { return sample.starts_with(mark); }))
        return true;
    return std::ranges::none_of(sample, [](char character) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and count as
        // control characters, so UTF-8 text would look binary.
        const auto byte = static_cast<unsigned char>(character);
        return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
    });
}

}  // namespace

ListFormat list_format_of(const std::filesystem::path& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return ListFormat::unread;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return ListFormat::unread;
    std::string sample(sample_size, '\0');
    file.read(sample.data(), static_cast<std::streamsize>(sample.size()));
    // A file shorter than the sample sets failbit and eofbit, which is no failure here; only
    // badbit is.
    if (file.bad())
        return ListFormat::unread;
    // The zero filling left after a short read would make a text look binary.
    sample.resize(static_cast<std::size_t>(file.gcount()));
    // is_text holds for an empty sample, so an empty file has to leave before it.
    if (sample.empty())
        return ListFormat::other;
    if (sample.starts_with(zip_signature))
        return ListFormat::zip;
    if (sample.starts_with(compound_file_signature))
        return ListFormat::old_excel;
    return is_text(sample) ? ListFormat::text : ListFormat::other;
}

}  // namespace morlain
