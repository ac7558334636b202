#pragma once
// The three ways an exchange fails, and the status check that raises one of them.

#include <stdexcept>
#include <string>

#include "engine/fetch/response.hpp"

namespace morlain::http {

// No answer came: no connection, name not resolved, reset or time-out before the headers, TLS failure.
class RequestError : public std::runtime_error {
public:
    // What kept the answer away, as far as a reader must tell it apart.
    enum class Cause {
        no_connection,  // refused, reset, name not resolved, nothing answered
        timed_out,      // the connection or the answer took too long
        other,          // anything else: TLS, a refused option, a body over its cap
    };

    explicit RequestError(const std::string& text, Cause cause = Cause::other, int attempts = 1)
        : std::runtime_error(text), cause_(cause), attempts_(attempts)
    {
    }
    Cause cause() const noexcept { return cause_; }
    // How many times the request was made before it was given up.
    int attempts() const noexcept { return attempts_; }

private:
    Cause cause_;
    int attempts_;
};

// The answer's status is 400 to 599; the text reads like "404 Client Error: Not Found for url: <url>".
class HttpStatusError : public RequestError {
public:
    // An error for `status` answered by `url` to the last of `attempts` requests.
    HttpStatusError(long status, std::string url, int attempts = 1);
    // The status code that was answered.
    long status() const noexcept { return status_; }
    // The address that answered it.
    const std::string& url() const noexcept { return url_; }

private:
    long status_;
    std::string url_;
};

// The body broke off after the headers had arrived: the connection closed early, fewer bytes
// than announced, a malformed or cut chunk, a stall; the text is one line naming the reason and the URL.
class BodyReadError : public std::runtime_error {
public:
    explicit BodyReadError(const std::string& text, int attempts = 1) : std::runtime_error(text), attempts_(attempts) {}
    // How many times the request was made before it was given up.
    int attempts() const noexcept { return attempts_; }

private:
    int attempts_;
};

// Throws HttpStatusError, with the response's attempts, when its status is 400 to 599; any other status passes.
void raise_for_status(const Response& response);

}  // namespace morlain::http
