/*
 * Builds the exceptions that report a failed HTTP exchange and sorts their kinds. Both status
 * errors compose their one-line text first, then pass through one constructor that records status,
 * attempts and address. An error status becomes an exception only when throw_on_error_status is
 * called on a response.
 */
#include "engine/fetch/errors.hpp"

#include <algorithm>
#include <string_view>
#include <utility>

#include "texts.hpp"

namespace morlain::http {

namespace {

// Searches the table in order and gives an empty view for a status it does not list, which
// status_text takes as a sign to leave the phrase out.
std::string_view reason_phrase(long status)
{
    const auto* found = std::find_if(texts::reason_phrases.begin(), texts::reason_phrases.end(),
                                     [status](const auto& entry) { return entry.first == status; });
    return found == texts::reason_phrases.end() ? std::string_view{} : found->second;
}

std::string status_text(long status, const std::string& url)
{
    std::string text = std::to_string(status);
    // Only the lower side of 500 is tested, so 404 gets the client wording and 503 the server one;
    // the range itself is checked in throw_on_error_status, not here.
    text += status < 500 ? texts::client_error : texts::server_error;
    if (const std::string_view reason = reason_phrase(status); !reason.empty()) {
        text += ": ";
        text += reason;
    }
    text += texts::for_url;
    text += url;
    return text;
}

}  // namespace

// Argument order picks the overload: text first lands here, kind first in the constructor this one
// delegates to.
RequestError::RequestError(const std::string& text, tessivar::ErrorKind kind, int attempts)
    : RequestError(kind, text, {.attempts = attempts})
{
}

RequestError::RequestError(tessivar::ErrorKind kind, const std::string& text, tessivar::ErrorFacts facts)
    : Error(kind, text, std::move(facts))
{
}

HttpStatusError::HttpStatusError(long status, const std::string& url, int attempts)
    : HttpStatusError(tessivar::ErrorKind::http_status, status_text(status, url), status, url, attempts)
{
}

HttpStatusError HttpStatusError::page_not_ok(long status, const std::string& url, int attempts)
{
    std::string text(texts::page_status_start);
    text += std::to_string(status);
    text += texts::page_status_separator;
    text += url;
    return HttpStatusError(tessivar::ErrorKind::page_status, text, status, url, attempts);
}

HttpStatusError::HttpStatusError(tessivar::ErrorKind kind, const std::string& text, long status,
                                 const std::string& url, int attempts)
    : RequestError(kind, text, {.http_status = status, .attempts = attempts}), url_(url)
{
}

// Derives from Error directly, so a handler for RequestError does not catch it.
BodyReadError::BodyReadError(const std::string& text, int attempts, tessivar::ErrorKind kind)
    : Error(kind, text, {.attempts = attempts})
{
}

bool is_exchange_failure(tessivar::ErrorKind kind)
{
    // A kind not listed falls to false, so a new exchange failure has to be added here as well.
    switch (kind) {
    case tessivar::ErrorKind::no_connection:
    case tessivar::ErrorKind::timed_out:
    case tessivar::ErrorKind::request_failed:
    case tessivar::ErrorKind::headers_too_large:
    case tessivar::ErrorKind::body_too_large:
    case tessivar::ErrorKind::stream_too_large:
    case tessivar::ErrorKind::protocol_fault:
    case tessivar::ErrorKind::tls_failed:
    case tessivar::ErrorKind::http_status:
    case tessivar::ErrorKind::page_status:
    case tessivar::ErrorKind::body_cut_off:
    case tessivar::ErrorKind::too_slow:
        return true;
    default:
        return false;
    }
}

void throw_on_error_status(const Response& response)
{
    // Both ends count: 400 and 599 throw, while 399 and 600 return normally.
    if (response.status >= 400 && response.status <= 599)
        throw HttpStatusError(response.status, response.final_url, response.attempts);
}

}  // namespace morlain::http
