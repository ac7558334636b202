/*
 * Holds what every error carries beyond its text: the kind, the facts known where it was thrown,
 * and the fixed name of each kind. The constructor hands the text to std::runtime_error and keeps
 * the rest, and detail() falls back on that text when no separate reason was given.
 */
#include <toolkit/errors/error.hpp>

#include <utility>

namespace tessivar {

std::string_view error_kind_name(ErrorKind kind)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points out a
    // new kind without a name. A value cast from outside the enumeration falls through to the
    // empty result below.
    switch (kind) {
    case ErrorKind::no_connection: return "no_connection";
    case ErrorKind::timed_out: return "timed_out";
    case ErrorKind::request_failed: return "request_failed";
    case ErrorKind::headers_too_large: return "headers_too_large";
    case ErrorKind::body_too_large: return "body_too_large";
    case ErrorKind::stream_too_large: return "stream_too_large";
    case ErrorKind::protocol_fault: return "protocol_fault";
    case ErrorKind::tls_failed: return "tls_failed";
    case ErrorKind::http_status: return "http_status";
    case ErrorKind::page_status: return "page_status";
    case ErrorKind::body_cut_off: return "body_cut_off";
    case ErrorKind::too_slow: return "too_slow";
    case ErrorKind::unsafe_page: return "unsafe_page";
    case ErrorKind::oversized_page: return "oversized_page";
    case ErrorKind::not_patent_page: return "not_patent_page";
    case ErrorKind::unsafe_name: return "unsafe_name";
    case ErrorKind::file_failed: return "file_failed";
    case ErrorKind::names_taken: return "names_taken";
    case ErrorKind::package_failed: return "package_failed";
    case ErrorKind::document_failed: return "document_failed";
    case ErrorKind::workbook_failed: return "workbook_failed";
    case ErrorKind::bad_start_data: return "bad_start_data";
    case ErrorKind::bad_command_line: return "bad_command_line";
    }
    return {};
}

Error::Error(ErrorKind kind, const std::string& text, ErrorFacts facts)
    : std::runtime_error(text), kind_(kind), facts_(std::move(facts))
{
}

Error::~Error() = default;

// Returns a copy, so the text outlives the error; what() serves when the detail is empty.
std::string Error::detail() const { return facts_.detail.empty() ? std::string(what()) : facts_.detail; }

}  // namespace tessivar
