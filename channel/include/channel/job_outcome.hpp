#pragma once
// What became of a job, as data: the engine puts one on "job_result" just
// before every completion marker, so a reader never parses progress texts.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace channel {

// Why a patent failed, as short as a reader needs to explain it.
enum class FailureKind {
    not_found,      // GPSS has no page for the number (HTTP 404)
    http_status,    // another error status, on the page or on a later request
    unreachable,    // no connection to GPSS: refused, reset, name not resolved
    timeout,        // GPSS did not answer in time
    headers_too_large,  // the answer's headers passed their cap
    page_too_large,     // the page passed the cap of a body read whole
    file_too_large,     // a streamed file passed its cap
    protocol_fault,     // the answer broke the rules of HTTP
    tls_failed,         // the secure connection to GPSS could not be made
    cut_off,        // an answer's body broke off
    too_slow,       // an answer's body came too slowly: it trickled or stalled until it was given up
    unsafe_number,  // the number cannot name the patent's folder
    unsafe_page,    // the page nests too deep to be read safely
    oversized_page, // the page holds too many elements to be read safely
    out_of_memory,  // the memory the patent's steps needed could not be had
    not_patent_page,  // the page holds none of the labels of a patent's fields
    stopped,        // the job was stopped before this patent was reached
    other,          // anything else: a file, the report, the page's content
};

// The kind's name in text, e.g. "not_found".
constexpr std::string_view failure_kind_name(FailureKind kind)
{
    switch (kind) {
    case FailureKind::not_found: return "not_found";
    case FailureKind::http_status: return "http_status";
    case FailureKind::unreachable: return "unreachable";
    case FailureKind::timeout: return "timeout";
    case FailureKind::headers_too_large: return "headers_too_large";
    case FailureKind::page_too_large: return "page_too_large";
    case FailureKind::file_too_large: return "file_too_large";
    case FailureKind::protocol_fault: return "protocol_fault";
    case FailureKind::tls_failed: return "tls_failed";
    case FailureKind::cut_off: return "cut_off";
    case FailureKind::too_slow: return "too_slow";
    case FailureKind::unsafe_number: return "unsafe_number";
    case FailureKind::unsafe_page: return "unsafe_page";
    case FailureKind::oversized_page: return "oversized_page";
    case FailureKind::out_of_memory: return "out_of_memory";
    case FailureKind::not_patent_page: return "not_patent_page";
    case FailureKind::stopped: return "stopped";
    case FailureKind::other: return "other";
    }
    return "other";
}

struct PatentFailure {
    std::string number{};          // the publication number as listed, normalised
    std::size_t position = 0;      // the number's place in the job's list, from 0
    FailureKind kind = FailureKind::other;
    std::string text{};            // the error's own text; "" for a patent the job was stopped before
    long http_status = 0;          // the status answered, for not_found and http_status; else 0
    int attempts = 1;              // how many times the failing request was made; 0 when it never was,
                                   // GPSS having been unreachable for the patents before

    bool operator==(const PatentFailure&) const = default;
};

// A specification PDF that was asked for and not saved.
struct MissingSpecification {
    std::string number{};
    std::string text{};  // why, in the user's words: no address found, a failed download, an unsafe file name

    bool operator==(const MissingSpecification&) const = default;
};

struct JobOutcome {
    std::int64_t job_id = 0;                       // the job's identity from its start data ("檢索編號"), 0 when it had none
    bool started = false;                          // the start data and the template were usable
    bool list_read = false;                        // the list spreadsheet was read
    bool stopped = false;                          // the user stopped the job before its last patent
    std::size_t patents = 0;                       // numbers the job went through, those it was stopped before included
    std::size_t succeeded = 0;                     // of them, those that went through every step
    std::vector<PatentFailure> failures{};         // the others, in list order
    std::vector<MissingSpecification> missing_pdfs{};  // requested PDFs not saved, in list order
    std::size_t warnings = 0;                      // warning lines ("　注意：…") the job gave, one per thing gone without
    std::optional<std::string> report_path{};      // the written report (UTF-8); none when none was written
    std::optional<std::string> failure_list_path{};  // the failed patents' list (UTF-8); none when none was written
    std::optional<std::string> log_path{};         // the job's log of what it said (UTF-8); none when none was written
    std::string problem{};                         // why the job did not start or wrote no report, or the list's fault

    bool operator==(const JobOutcome&) const = default;
};

// The patents a stopped job never began: its failures of kind stopped.
inline std::size_t stopped_count(const JobOutcome& outcome)
{
    return static_cast<std::size_t>(std::ranges::count(outcome.failures, FailureKind::stopped, &PatentFailure::kind));
}

}  // namespace channel
