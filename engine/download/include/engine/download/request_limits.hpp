#pragma once
// The limits every GPSS request of a job works with.

#include <engine/fetch/limits.hpp>

namespace morlain {

// The http layer's limits, with the retries and the first retry's wait of the environment's settings.
http::Limits request_limits();

}  // namespace morlain
