#pragma once
// How long an exchange may wait and how much it may hold.

#include <channel/settings.hpp>

#include <chrono>
#include <cstddef>
#include <functional>

namespace morlain::http {

// A connection must be made within this time.
inline constexpr std::chrono::seconds connect_timeout{30};
// A request whose answer is read whole (a page, a drawing, the viewer's answer) or ends at its
// headers, slower than this many bytes per second ...
inline constexpr long low_speed_bytes_per_second = 1024;
// ... for this long, is given up: GPSS sends its pages at many times that speed.
inline constexpr std::chrono::seconds low_speed_window{30};
// Such a request still going after this long is given up, however steadily its bytes trickle in.
inline constexpr std::chrono::milliseconds transfer_timeout = std::chrono::minutes{2};
// A streamed body (a specification PDF, tens of MB) slower than this many bytes per second ...
inline constexpr long streamed_low_speed_bytes_per_second = 1;
// ... for this long is given up.
inline constexpr std::chrono::seconds streamed_low_speed_window{60};
// A streamed transfer still going after this long is given up.
inline constexpr std::chrono::milliseconds streamed_transfer_timeout = std::chrono::minutes{10};
// Redirects followed in one exchange at most.
inline constexpr long max_redirects = 30;
// A body read whole (a page, a drawing, the viewer's answer) may not exceed this size: GPSS pages
// are a few hundred KB, and a page is held several times over while it is decoded and parsed.
inline constexpr std::size_t max_body_bytes = std::size_t{16} * 1024 * 1024;
// The header lines of the responses of one attempt together may not exceed this size: GPSS sends
// a few KB. libcurl's own caps (300 KB of headers per response, told as a failed receive, and
// 100 KB per line, told as out of memory) would otherwise pass for a connection that failed.
inline constexpr std::size_t max_header_bytes = std::size_t{256} * 1024;
// A streamed body may not exceed this size, counted after its content coding is undone, so a small
// compressed body that inflates without end is stopped too. Real specification PDFs stay in the tens of MB.
inline constexpr std::size_t max_streamed_bytes = std::size_t{512} * 1024 * 1024;
// The piece size in which a streamed body is handed on.
inline constexpr std::size_t default_piece_size = 8192;

// Attempts after the first for a request that failed for a passing reason (429, 502, 503, 504,
// a refused or reset connection, a time-out that came within twice its low-speed window of the
// attempt's start, a body that broke off), and the wait before the
// second attempt (each later wait twice the one before): the defaults of the settings.
inline constexpr int default_retries = channel::default_retries;
inline constexpr std::chrono::milliseconds default_first_wait = channel::default_retry_delay;
// No wait is longer, whatever the server's Retry-After asks for.
inline constexpr std::chrono::milliseconds longest_wait{60'000};

// How a request that failed for a passing reason is made again.
struct RetryPolicy {
    int retries = default_retries;  // 0 makes every request once
    std::chrono::milliseconds first_wait = default_first_wait;
    // Spends one wait; empty, the calling thread sleeps. Tests put a recorder here.
    std::function<void(std::chrono::milliseconds)> sleep{};
};

// The limits one session or one-off request works with; the defaults are the constants above.
// The low-speed rule and the total time of a streamed body are its own; every other request
// works with the first ones.
struct Limits {
    std::chrono::seconds connect = connect_timeout;
    long low_speed_bytes = low_speed_bytes_per_second;
    std::chrono::seconds low_speed_time = low_speed_window;
    std::chrono::milliseconds total_time = transfer_timeout;
    std::size_t body_cap = max_body_bytes;
    long streamed_low_speed_bytes = streamed_low_speed_bytes_per_second;
    std::chrono::seconds streamed_low_speed_time = streamed_low_speed_window;
    std::chrono::milliseconds streamed_total_time = streamed_transfer_timeout;
    std::size_t streamed_cap = max_streamed_bytes;
    RetryPolicy retry{};
};

}  // namespace morlain::http
