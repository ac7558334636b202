#pragma once
// A request made again, as its retry policy allows, while its attempts fail for a passing reason.

#include "easy_handle.hpp"
#include "engine/fetch/limits.hpp"
#include "engine/fetch/response.hpp"
#include "transfer.hpp"

namespace morlain::http::detail {

// Makes the request up to 1 + retries times on the handle. Before each retry it writes the retry's
// diagnostic line, waits (the policy's first wait, doubled for each later one, give or take a
// tenth; longer when the answer's Retry-After asks so; never past longest_wait) and tells the
// transfer's restart when the sink had pieces. Returns or throws what the last attempt did.
Response perform(EasyHandle& handle, const Transfer& transfer, const Limits& limits);

}  // namespace morlain::http::detail
