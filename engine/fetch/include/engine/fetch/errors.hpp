#pragma once
// The three ways an exchange fails, as tessivar::Errors whose kinds tell them apart, and the status
// check that raises one of them.

#include <toolkit/errors/error.hpp>

#include <string>

#include "engine/fetch/response.hpp"

namespace morlain::http {

// No usable answer came: no connection, name not resolved, reset or time-out before the headers,
// TLS failure, an answer past a cap or against HTTP's rules. Its kind tells a reader what kept the
// answer away: no_connection (refused, reset, name not resolved, nothing answered), timed_out (the
// connection or the answer took too long), headers_too_large, body_too_large, stream_too_large
// (past the caps of limits.hpp), protocol_fault (no HTTP reply, too many redirects, a redirect
// to another scheme than http or https), tls_failed, or request_failed (anything else: a
// refused option, a failed set-up).
class RequestError : public tessivar::Error {
public:
    // An error of `kind` for a request made `attempts` times before it was given up.
    explicit RequestError(const std::string& text, tessivar::ErrorKind kind = tessivar::ErrorKind::request_failed,
                          int attempts = 1);

protected:
    RequestError(tessivar::ErrorKind kind, const std::string& text, tessivar::ErrorFacts facts);
};

// An answer whose status is no use, with the status and the address that answered it.
class HttpStatusError : public RequestError {
public:
    // `status`, 400 to 599, answered by `url` to the last of `attempts` requests: of kind
    // http_status, its text reads like "404 Client Error: Not Found for url: <url>".
    HttpStatusError(long status, const std::string& url, int attempts = 1);
    // `status` answered by the page at `url`, where nothing but 200 will do: of kind page_status,
    // its text reads "HTTP <status>：<url>".
    static HttpStatusError page_not_ok(long status, const std::string& url, int attempts = 1);

    // The address that answered.
    const std::string& url() const noexcept { return url_; }

private:
    HttpStatusError(tessivar::ErrorKind kind, const std::string& text, long status, const std::string& url,
                    int attempts);

    std::string url_;
};

// The body broke off after the headers had arrived, of kind body_cut_off (the connection closed
// early, fewer bytes than announced, a malformed or cut chunk) or too_slow (it trickled or stalled
// until the low-speed rule or the total time ended it); the text is one line naming the reason and the URL.
class BodyReadError : public tessivar::Error {
public:
    // An error of `kind` for a request made `attempts` times before it was given up.
    explicit BodyReadError(const std::string& text, int attempts = 1,
                           tessivar::ErrorKind kind = tessivar::ErrorKind::body_cut_off);
};

// Whether `kind` is one of the ways an exchange fails, as the errors above have them.
bool is_exchange_failure(tessivar::ErrorKind kind);

// Throws HttpStatusError, with the response's attempts, when its status is 400 to 599; any other status passes.
void throw_on_error_status(const Response& response);

}  // namespace morlain::http
