#include "number_text.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace tessivar::excel {

namespace {

// Whole numbers up to 2^53 are exact in a double, so they are written digit by digit;
// beyond that the shortest form (such as 1e+20) is the truthful one.
constexpr double largest_exact_whole = 9007199254740992.0;

}  // namespace

std::string general_number_text(std::string_view stored)
{
    double value = 0;
    const auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), value);
    if (error != std::errc{} || end != stored.data() + stored.size() || !std::isfinite(value))
        return std::string(stored);
    if (value == 0)
        return "0";  // also for -0

    std::array<char, 64> digits;
    const auto written = std::trunc(value) == value && std::fabs(value) <= largest_exact_whole
                             ? std::to_chars(digits.data(), digits.data() + digits.size(), static_cast<long long>(value))
                             : std::to_chars(digits.data(), digits.data() + digits.size(), value);
    return std::string(digits.data(), written.ptr);
}

}  // namespace tessivar::excel
