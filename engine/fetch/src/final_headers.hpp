#pragma once
// Tells, from the header lines curl hands over, when the final response's headers are complete.

#include <string_view>

namespace morlain::http::detail {

// curl passes on the header block of every response of an exchange: interim 1xx answers and
// followed redirects come before the final one.
class FinalHeaders {
public:
    // Tracks an exchange that follows redirects or not.
    explicit FinalHeaders(bool redirects_followed) : redirects_followed_(redirects_followed) {}
    // Takes one header line, status line and ending blank line included.
    void take(std::string_view line);
    // Whether the headers of the response whose body the caller gets are complete.
    bool complete() const noexcept { return complete_; }

private:
    bool redirects_followed_;
    long status_ = 0;
    bool has_location_ = false;
    bool complete_ = false;
};

}  // namespace morlain::http::detail
