/*
 * Reads both retry settings anew on each call; the other limits keep their defaults.
 */
#include "engine/download/request_limits.hpp"

#include <channel/settings.hpp>

namespace morlain {

http::Limits request_limits()
{
    http::Limits limits;
    limits.retry.retries = channel::retries();
    limits.retry.first_wait = channel::retry_delay();
    return limits;
}

}  // namespace morlain
