#pragma once
// The job's log: from the moment the job holds its install root, every line it says (its progress
// messages, 完成 for the completion marker, its diagnostic lines and the report's path) goes to a
// UTF-8 text file named after the report, "檢索報告 紀錄.txt" beside "檢索報告.docx", each line
// after its local date and time ("2026-12-19 10:57:39 "). Every line reaches the file as it is
// said, so a job that dies leaves its log up to its last line. A log that cannot be made or
// written is a diagnostic line, and the job goes on without it.

#include <engine/core/diagnostics.hpp>

#include <toolkit/platform/append_only_file.hpp>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string_view>

namespace morlain {

// Follows the report's file stem in its log's.
inline constexpr std::string_view log_suffix = " 紀錄";

class JobLog final : public DiagnosticSink {
public:
    // A log that writes nothing, for a job that writes none.
    JobLog() = default;
    // Makes the log in `folder` under the first copy number at which neither the report, its log
    // nor its failure list exists: "檢索報告 紀錄.txt", else "檢索報告 (2) 紀錄.txt", ...; never
    // over an existing file.
    explicit JobLog(const std::filesystem::path& folder);
    JobLog(const JobLog&) = delete;
    JobLog& operator=(const JobLog&) = delete;

    // Appends each line of `lines` after the time stamp, with its line end, in one write.
    void write(std::string_view lines);
    void take_lines(std::string_view lines) override { write(lines); }

    // The report's copy number the log's name holds: 1 for "檢索報告 紀錄.txt", 2 for "檢索報告 (2) 紀錄.txt".
    unsigned copy_number() const { return copy_number_; }

    // Renames the log after `report`, the path the report was saved as, unless a file has that
    // name already; then the log keeps its name, and a diagnostic line says so.
    void follow_report(const std::filesystem::path& report);

    // Where the log is; none when it was never made.
    std::optional<std::filesystem::path> path() const;

private:
    mutable std::mutex mutex_;
    std::optional<tessivar::AppendOnlyFile> file_;  // none once a write has failed
    std::optional<std::filesystem::path> path_;
    unsigned copy_number_ = 1;
};

// The log's path for the report at `report`: "<its stem> 紀錄.txt" beside it.
std::filesystem::path log_path_for(const std::filesystem::path& report);

}  // namespace morlain
