/*
 * Reads and writes whole files and lists the names in a folder, with paths in error messages and
 * listed names given as UTF-8.
 */
#include <support/files.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace support {
namespace {

std::string utf8_of(const std::filesystem::path& path)
{
    // u8string yields UTF-8 whatever the platform's narrow encoding; the copy only changes the
    // character type.
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

std::string read_file(const std::filesystem::path& file)
{
    // Binary mode keeps line ends as they are on Windows.
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot open " + utf8_of(file));
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void write_file(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    if (!(stream << bytes))
        throw std::runtime_error("cannot write " + utf8_of(file));
}

std::set<std::string> names_in(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    // Without this test the iterator would throw for a missing folder; here that gives an empty
    // set.
    if (!std::filesystem::is_directory(folder))
        return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(utf8_of(entry.path().filename()));
    return names;
}

}  // namespace support
