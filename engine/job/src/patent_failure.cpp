/*
 * Turns an exception caught while a patent was processed into the plain record that the job's
 * outcome keeps. patent_failure rethrows the pointer to recover the type, and its catch clauses
 * run from the most specific to the catch-all, so whatever was thrown yields a record. Only the
 * toolkit's own errors carry a kind to map, an HTTP status and a number of attempts.
 */
#include <engine/job/patent_failure.hpp>

#include <toolkit/errors/error.hpp>

#include <new>

namespace morlain {
namespace {

constexpr long status_not_found = 404;

// The kind the outcome records for `error`, read from its kind: a page GPSS does not have is told
// apart from any other status, and a kind whose reader learns no more than the error's own text is other.
channel::FailureKind failure_kind_of(const tessivar::Error& error)
{
    using tessivar::ErrorKind;
    // Without a default, a compiler that warns of unhandled enumerators can point out a new
    // ErrorKind that has no mapping yet.
    switch (error.kind()) {
    // The status decides only for the patent's own page: 404 gives not_found and 500 gives
    // http_status, while a 404 under ErrorKind::http_status stays http_status.
    case ErrorKind::page_status:
        return error.http_status() == status_not_found ? channel::FailureKind::not_found
                                                       : channel::FailureKind::http_status;
    case ErrorKind::http_status: return channel::FailureKind::http_status;
    case ErrorKind::no_connection: return channel::FailureKind::unreachable;
    case ErrorKind::timed_out: return channel::FailureKind::timeout;
    case ErrorKind::headers_too_large: return channel::FailureKind::headers_too_large;
    case ErrorKind::body_too_large: return channel::FailureKind::page_too_large;
    case ErrorKind::stream_too_large: return channel::FailureKind::file_too_large;
    case ErrorKind::protocol_fault: return channel::FailureKind::protocol_fault;
    case ErrorKind::tls_failed: return channel::FailureKind::tls_failed;
    case ErrorKind::body_cut_off: return channel::FailureKind::cut_off;
    case ErrorKind::too_slow: return channel::FailureKind::too_slow;
    case ErrorKind::unsafe_name: return channel::FailureKind::unsafe_number;
    case ErrorKind::unsafe_page: return channel::FailureKind::unsafe_page;
    case ErrorKind::oversized_page: return channel::FailureKind::oversized_page;
    case ErrorKind::not_patent_page: return channel::FailureKind::not_patent_page;
    case ErrorKind::request_failed:
    case ErrorKind::file_failed:
    case ErrorKind::names_taken:
    case ErrorKind::package_failed:
    case ErrorKind::document_failed:
    case ErrorKind::workbook_failed:
    case ErrorKind::bad_start_data:
    case ErrorKind::bad_command_line:
        return channel::FailureKind::other;
    }
    return channel::FailureKind::other;
}

}  // namespace

channel::PatentFailure patent_failure(const std::string& number, const std::exception_ptr& error)
{
    try {
        // `error` must hold an exception, as rethrowing a null pointer is undefined.
        std::rethrow_exception(error);
    } catch (const tessivar::Error& thrown) {
        // The position is left unset in each of these records; record_failure fills it in.
        return {.number = number,
                .kind = failure_kind_of(thrown),
                .text = thrown.what(),
                .http_status = thrown.http_status(),
                .attempts = thrown.attempts()};
    } catch (const std::bad_alloc& thrown) {
        // bad_alloc derives from std::exception, so after that clause it would be recorded as
        // other.
        return {.number = number, .kind = channel::FailureKind::out_of_memory, .text = thrown.what()};
    } catch (const std::exception& thrown) {
        return {.number = number, .kind = channel::FailureKind::other, .text = thrown.what()};
    } catch (...) {
        return {.number = number, .kind = channel::FailureKind::other};
    }
}

}  // namespace morlain
