#pragma once
// What a job wrote, read back for comparison.

#include <filesystem>
#include <map>
#include <string>

namespace support {

// Whether `file` is a job's log: "檢索報告 紀錄.txt", "檢索報告 (2) 紀錄.txt", ...
bool is_job_log(const std::filesystem::path& file);

// A job's log with the local date and time that begins each line, "YYYY-MM-DD HH:MM:SS", as "<time>".
std::string log_without_time_stamps(const std::string& log);

// Every file below `folder` by its path relative to it (with forward slashes); a report and a
// spreadsheet by the parts that hold their content, since their packages also hold the time they
// were written, and a job's log without its time stamps.
std::map<std::string, std::string> written_below(const std::filesystem::path& folder);

}  // namespace support
