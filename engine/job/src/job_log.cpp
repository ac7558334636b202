/*
 * Keeps a job's text log next to its report, under a name built on the report's stem. The
 * constructor picks the first copy number whose report, log and failure list names are all unused,
 * and run_job hands that number to the report's save. write then appends stamped lines, and
 * follow_report renames the log if the report was saved under another name. A mutex guards the
 * file and its path, and trouble with the log goes to diagnostic rather than to the caller, so the
 * job goes on without one.
 */
#include <engine/job/job_log.hpp>

#include <engine/core/local_time.hpp>
#include <engine/job/failure_list.hpp>
#include <engine/report/report.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include <ctime>
#include <exception>
#include <string>
#include <system_error>

namespace morlain {
namespace {

constexpr unsigned max_copies = 10000;
constexpr std::string_view log_extension = ".txt";
constexpr std::string_view not_made_line = "無法建立紀錄檔：";
constexpr std::string_view not_written_line = "無法寫入紀錄檔：";
constexpr std::string_view not_renamed_line = "紀錄檔無法改名，保留原名：";

// "檢索報告", "檢索報告 (2)", ...: the stem of the report with copy number `number`.
std::string report_stem(unsigned number)
{
    return number == 1 ? std::string(report_name) : std::string(report_name) + " (" + std::to_string(number) + ")";
}

// "<report_stem> 紀錄.txt": the name of the log of the report named `report_stem`.
std::filesystem::path log_name_for(const std::string& report_stem)
{
    return tessivar::path_from_utf8(report_stem + std::string(log_suffix) + std::string(log_extension));
}

// Looks at the entry itself without following links, so a dangling link counts as taken. A path
// whose status cannot be read counts as taken too, since its type is then not not_found.
bool name_free(const std::filesystem::path& path)
{
    std::error_code error;
    const std::filesystem::file_type type = std::filesystem::symlink_status(path, error).type();
    return type == std::filesystem::file_type::not_found;
}

// The local date and time, "YYYY-MM-DD HH:MM:SS ".
std::string time_stamp()
{
    const std::tm local = local_time(std::time(nullptr));
    char text[32];
    const std::size_t size = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S ", &local);
    return std::string(text, size);
}

}  // namespace

std::filesystem::path log_path_for(const std::filesystem::path& report)
{
    return report.parent_path() / log_name_for(tessivar::utf8_of(report.stem()));
}

JobLog::JobLog(const std::filesystem::path& folder)
{
    std::string problem;
    for (unsigned number = 1; number <= max_copies; ++number) {
        const std::string stem = report_stem(number);
        const std::filesystem::path log = folder / log_name_for(stem);
        // One number has to serve all three files. With "檢索報告.docx" and "檢索報告 (2) 紀錄.txt" present,
        // numbers 1 and 2 are passed over and the job gets 3.
        if (!name_free(folder / tessivar::path_from_utf8(stem + ".docx")) || !name_free(log) ||
            !name_free(folder / tessivar::path_from_utf8(stem + std::string(failure_list_suffix) + ".xlsx")))
            continue;
        try {
            file_.emplace(log);
            path_ = log;
            copy_number_ = number;
            return;
        } catch (const std::system_error& error) {
            problem = tessivar::utf8_of(log) + "：" + error.code().message();
            // Made meanwhile by someone else: the next number.
            if (error.code() == std::errc::file_exists)
                continue;
            // Another error, such as a refused permission, ends the search, as it would likely
            // meet the next names as well.
            break;
        }
    }
    // An empty problem means that no number passed the name checks, so no file was tried and the
    // folder is named instead.
    diagnostic(std::string(not_made_line) + (problem.empty() ? tessivar::utf8_of(folder) : problem));
}

void JobLog::write(std::string_view lines)
{
    std::string problem;
    {
        std::lock_guard lock(mutex_);
        if (!file_)
            return;
        const std::string stamp = time_stamp();
        std::string text;
        // Stamps every line of the text with the same time: "a\nb" becomes two stamped lines, and
        // an empty text still gives one.
        for (;;) {
            const std::size_t end = lines.find('\n');
            text += stamp;
            text += lines.substr(0, end);
            text += '\n';
            if (end == std::string_view::npos)
                break;
            lines.remove_prefix(end + 1);
        }
        try {
            file_->append(text);
        } catch (const std::system_error& error) {
            problem = tessivar::utf8_of(file_->path()) + "：" + error.code().message();
            // After a failed append the log is closed for good and later writes return at once.
            // path_ stays set, so path() still names what was written so far.
            file_.reset();
        }
    }
    // Outside the lock: the line comes back here, to a log that takes no more.
    if (!problem.empty())
        diagnostic(std::string(not_written_line) + problem);
}

void JobLog::follow_report(const std::filesystem::path& report)
{
    std::string problem;
    {
        std::lock_guard lock(mutex_);
        const std::filesystem::path target = log_path_for(report);
        // Nothing to do without an open log, or when the report got the number the log was made
        // for.
        if (!file_ || file_->path() == target)
            return;
        // A rename that returns false is reported as a name already in use; then, as after an
        // exception, path_ keeps the old name.
        try {
            if (file_->rename(target))
                path_ = target;
            else
                problem = tessivar::utf8_of(target) + "：" + std::make_error_code(std::errc::file_exists).message();
        } catch (const std::exception& error) {
            problem = tessivar::utf8_of(target) + "：" + error.what();
        }
    }
    if (!problem.empty())
        diagnostic(std::string(not_renamed_line) + problem);
}

std::optional<std::filesystem::path> JobLog::path() const
{
    std::lock_guard lock(mutex_);
    return path_;
}

}  // namespace morlain
