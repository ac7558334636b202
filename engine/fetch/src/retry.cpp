/*
 * Repeats a request attempt until one yields a response or throws. Each round either returns the
 * response or turns the passing failure into a wait, a diagnostic line and, when needed, a restart
 * of the sink, all on the same handle. Nothing is caught here, so an exception from any step ends
 * the loop.
 */
#include "retry.hpp"

#include <engine/core/diagnostics.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include "texts.hpp"

namespace morlain::http::detail {

namespace {

using std::chrono::milliseconds;

// Waits of requests that failed together are spread apart by up to this share either way.
constexpr double jitter = 0.1;

// The wait before the attempt that follows `retries_so_far` earlier retries.
milliseconds wait_before(int retries_so_far, const RetryPolicy& policy, std::chrono::seconds asked)
{
    // One generator per thread, seeded on first use, so concurrent requests need no lock.
    thread_local std::minstd_rand spread{std::random_device{}()};
    std::uniform_real_distribution<double> share(1.0 - jitter, 1.0 + jitter);
    const double doubled = std::ldexp(static_cast<double>(policy.first_wait.count()), retries_so_far);
    // The jittered wait is capped while still a double, so a huge doubling never reaches the
    // integer cast. A first wait of 1000 and two earlier retries give 4000, spread to about 3600
    // to 4400 ms.
    const double own = std::min(doubled * share(spread), static_cast<double>(longest_wait.count()));
    return std::min(std::max(milliseconds(static_cast<milliseconds::rep>(own)), milliseconds(asked)), longest_wait);
}

// "1.0": the wait in seconds with one decimal.
std::string seconds_text(milliseconds wait)
{
    std::array<char, 32> text{};
    // to_chars writes no terminator, so the string's end comes from written.ptr.
    const auto written = std::to_chars(text.data(), text.data() + text.size(),
                                       static_cast<double>(wait.count()) / 1000.0, std::chars_format::fixed, 1);
    return std::string(text.data(), written.ptr);
}

// The line before attempt `next` of `attempts` at most.
std::string retry_line(int next, int attempts, const Transfer& transfer, const PassingFailure& failure,
                       milliseconds wait)
{
    std::string line(texts::retry_start);
    line += std::to_string(next);
    line += texts::retry_of;
    line += std::to_string(attempts);
    line += texts::retry_separator;
    line += method_of(transfer);
    line += transfer.url;
    line += texts::retry_separator;
    line += failure.reason;
    line += texts::retry_wait;
    line += seconds_text(wait);
    line += texts::retry_seconds;
    return line;
}

void spend(const RetryPolicy& policy, milliseconds wait)
{
    if (policy.sleep)
        policy.sleep(wait);
    else
        std::this_thread::sleep_for(wait);
}

}  // namespace

Response perform(EasyHandle& handle, const Transfer& transfer, const Limits& limits)
{
    const RetryPolicy& policy = limits.retry;
    // A negative retry count acts as 0, so at least one attempt is made; 2 retries give 3
    // attempts.
    const int attempts = 1 + std::max(policy.retries, 0);
    for (int number = 1;; ++number) {
        auto outcome = attempt(handle, transfer, limits, {.number = number, .last = number == attempts});
        if (auto* response = std::get_if<Response>(&outcome))
            return std::move(*response);
        // Only an attempt that is not the last can return a passing failure, which is what ends
        // this loop.
        const PassingFailure& failure = std::get<PassingFailure>(outcome);
        const milliseconds wait = wait_before(number - 1, policy, failure.asked_wait);
        diagnostic(retry_line(number + 1, attempts, transfer, failure, wait));
        spend(policy, wait);
        // The attempt reports handed-on pieces only when a restart was given, so the pointer is
        // not null here.
        if (failure.pieces_handed_on)
            (*transfer.restart)();
    }
}

}  // namespace morlain::http::detail
