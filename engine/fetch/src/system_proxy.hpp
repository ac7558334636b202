#pragma once
// The proxy settings of the system the program runs on: on Windows the current user's Internet
// Options, read with WinHTTP; elsewhere there are none (the environment's variables are libcurl's).

#include <string>

#include "engine/fetch/proxy_options.hpp"

namespace morlain::http::detail {

// What the system's settings name for requests to `url`. With auto-detection or an auto-config
// script switched on, the script's answer for `url` ("DIRECT" when it says to go direct); when no
// script is found or it gives no answer, the fixed proxy and bypass lists, as Internet Options do.
// Empty when nothing is set, when the settings cannot be read, and on systems other than Windows.
SystemProxySettings system_proxy_settings(const std::string& url);

}  // namespace morlain::http::detail
