/*
 * Polls a condition, pausing ten milliseconds between checks, until it holds or the time runs out.
 */
#include <support/waiting.hpp>

#include <thread>

namespace support {

bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds give_up_after)
{
    const auto give_up = std::chrono::steady_clock::now() + give_up_after;
    // The condition comes before the clock, so it is checked at least once, even with a zero
    // limit.
    while (!done()) {
        if (std::chrono::steady_clock::now() > give_up)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace support
