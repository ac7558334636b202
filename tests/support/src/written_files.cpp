/*
 * Collects the files of a folder tree into a map from relative path to content, in a form that two
 * runs can be compared by. Word and Excel files are represented by the XML parts read from them
 * instead of their raw bytes, and job logs have the time stamps at their line starts replaced by a
 * fixed mark.
 */
#include <support/written_files.hpp>

#include <support/files.hpp>
#include <support/zip_part.hpp>

#include <algorithm>
#include <string_view>

namespace support {

namespace {

constexpr std::string_view time_stamp_pattern = "dddd-dd-dd dd:dd:dd";

bool starts_with_time_stamp(std::string_view line)
{
    if (line.size() < time_stamp_pattern.size())
        return false;
    // A 'd' takes one digit and any other character only itself; ranges are not checked, so
    // 99:99:99 passes as a time.
    for (std::size_t i = 0; i < time_stamp_pattern.size(); ++i)
        if (time_stamp_pattern[i] == 'd' ? line[i] < '0' || line[i] > '9' : line[i] != time_stamp_pattern[i])
            return false;
    return true;
}

}  // namespace

bool is_job_log(const std::filesystem::path& file) { return file.filename().u8string().ends_with(u8" 紀錄.txt"); }

std::string log_without_time_stamps(const std::string& log)
{
    std::string marked;
    for (std::size_t start = 0; start < log.size();) {
        // On a last line without a newline find gives npos, which min turns into the log's end.
        const std::size_t end = std::min(log.find('\n', start), log.size());
        const std::string_view line(log.data() + start, end - start);
        // "1234-56-78 90:12:34 done" becomes "<time> done"; a line without a stamp is kept whole.
        marked += starts_with_time_stamp(line) ? "<time>" + std::string(line.substr(time_stamp_pattern.size()))
                                               : std::string(line);
        if (end < log.size())
            marked += '\n';
        start = end + 1;
    }
    return marked;
}

std::map<std::string, std::string> written_below(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        // The generic form has forward slashes on every system, so the keys match across
        // platforms.
        const std::u8string relative = std::filesystem::relative(entry.path(), folder).generic_u8string();
        const std::string name(relative.begin(), relative.end());
        const auto extension = entry.path().extension();
        if (extension == ".docx")
            files[name] = read_zip_part(entry.path(), "word/document.xml");
        else if (extension == ".xlsx")
            files[name] = read_zip_part(entry.path(), "xl/worksheets/sheet1.xml") +
                          read_zip_part(entry.path(), "xl/sharedStrings.xml");
        else if (is_job_log(entry.path()))
            files[name] = log_without_time_stamps(read_file(entry.path()));
        else
            files[name] = read_file(entry.path());
    }
    return files;
}

}  // namespace support
