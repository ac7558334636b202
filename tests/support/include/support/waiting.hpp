#pragma once
// Waiting for something another thread or process brings about, polled rather than timed.

#include <chrono>
#include <functional>

namespace support {

// Polls `done` every 10 ms until it holds; false when it still does not after `give_up_after`.
bool wait_until(const std::function<bool()>& done, std::chrono::milliseconds give_up_after = std::chrono::seconds(20));

}  // namespace support
