#include <support/written_files.hpp>

#include <support/files.hpp>
#include <support/zip_part.hpp>

namespace support {

std::map<std::string, std::string> written_below(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::u8string relative = std::filesystem::relative(entry.path(), folder).generic_u8string();
        const std::string name(relative.begin(), relative.end());
        const auto extension = entry.path().extension();
        if (extension == ".docx")
            files[name] = read_zip_part(entry.path(), "word/document.xml");
        else if (extension == ".xlsx")
            files[name] = read_zip_part(entry.path(), "xl/worksheets/sheet1.xml") +
                          read_zip_part(entry.path(), "xl/sharedStrings.xml");
        else
            files[name] = read_file(entry.path());
    }
    return files;
}

}  // namespace support
