/*
 * Follows an exchange line by line: a status line starts a new block, a Location is remembered,
 * and the blank line decides whether that block was the final one.
 */
#include "final_headers.hpp"

#include <toolkit/platform/ascii.hpp>

#include <charconv>

namespace morlain::http::detail {

namespace {

// "HTTP/1.1 404 Not Found" gives 404.
long status_of(std::string_view status_line)
{
    const std::size_t space = status_line.find(' ');
    long status = 0;
    // Without digits after the space the status stays 0, which take() treats as interim.
    if (space != std::string_view::npos)
        std::from_chars(status_line.data() + space + 1, status_line.data() + status_line.size(), status);
    return status;
}

// The statuses libcurl follows when a Location comes with them.
bool is_followed_redirect(long status) { return status >= 300 && status <= 399 && status != 304; }

}  // namespace

void FinalHeaders::take(std::string_view line)
{
    if (line.starts_with("HTTP/")) {
        status_ = status_of(line);
        // Cleared so that a redirect's Location does not count for the next response.
        has_location_ = false;
        complete_ = false;
    } else if (tessivar::ascii_starts_with_ignore_case(line, "location:")) {
        has_location_ = true;
    } else if (line == "\r\n" || line == "\n") {
        const bool interim = status_ < 200;
        // With redirects followed, a 302 with a Location is not final; without one it is.
        const bool followed = redirects_followed_ && is_followed_redirect(status_) && has_location_;
        complete_ = !interim && !followed;
    }
}

}  // namespace morlain::http::detail
