#pragma once
// How long an exchange may wait and how much it may hold.

#include <chrono>
#include <cstddef>

namespace morlain::http {

// A connection must be made within this time.
inline constexpr std::chrono::seconds connect_timeout{30};
// A transfer slower than this many bytes per second ...
inline constexpr long low_speed_bytes_per_second = 1;
// ... for this long is given up; there is no cap on a transfer's total time.
inline constexpr std::chrono::seconds low_speed_window{60};
// Redirects followed in one exchange at most.
inline constexpr long max_redirects = 30;
// A body read whole may not exceed this size.
inline constexpr std::size_t max_body_bytes = std::size_t{64} * 1024 * 1024;
// The piece size in which a streamed body is handed on.
inline constexpr std::size_t default_piece_size = 8192;

// The limits one session or one-off request works with; the defaults are the constants above.
struct Limits {
    std::chrono::seconds connect = connect_timeout;
    long low_speed_bytes = low_speed_bytes_per_second;
    std::chrono::seconds low_speed_time = low_speed_window;
    std::size_t body_cap = max_body_bytes;
};

}  // namespace morlain::http
