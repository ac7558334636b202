#pragma once
// Which proxy the requests to an address go through, by the settings' order of precedence.

#include <string>

#include "engine/fetch/proxy_options.hpp"

namespace morlain::http::detail {

// The proxy options for requests to `url`: PARVENDO_PROXY's proxy, with no host exempted by
// NO_PROXY, or none at all for its "none"; else, when the environment names a proxy libcurl takes
// for the address's scheme, none set, so libcurl reads the environment itself; else what the
// system's settings name for `url` (on Windows; none elsewhere).
ProxyOptions chosen_proxy_options(const std::string& url);

}  // namespace morlain::http::detail
