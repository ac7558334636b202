#pragma once
// The system's proxy settings, in the words Windows gives them, read as libcurl's proxy options.
// Pure text work, the same on every system; the settings themselves are read on Windows alone.

#include <optional>
#include <string>
#include <string_view>

namespace morlain::http {

// A system's proxy settings as its strings read.
struct SystemProxySettings {
    // Proxies separated by ";" or white space. Internet Options' list names each as
    // "[scheme=][scheme://]host[:port]": "proxy:8080" for every scheme, "http=p1:80;https=p2:443"
    // one for each. A proxy auto-config answer names them "PROXY p:80; SOCKS5 s:1080; DIRECT".
    // "" when none is named.
    std::string proxies;
    // The hosts reached without a proxy, separated by ";" or white space: "<local>;*.corp;10.*".
    std::string bypass;
};

// Proxy options for a libcurl handle; an option left out is not set, so libcurl goes by the
// environment's variables for it.
struct ProxyOptions {
    std::optional<std::string> proxy;     // CURLOPT_PROXY: "http://p:80"; "" goes direct whatever the environment says
    std::optional<std::string> no_proxy;  // CURLOPT_NOPROXY: hosts, domains and address ranges, comma-separated

    bool operator==(const ProxyOptions&) const = default;
};

// How requests to `scheme` ("https") addresses go by `system`'s settings. The proxy is the first
// one named for that scheme ("https=p2:443"), else the first named for every scheme (an answer's
// DIRECT included), else a "socks=" one; none of them, and neither option is set. A proxy without
// its port gets its scheme's usual one (80, 443, 1080), since libcurl's own is 1080 for every
// kind. With a proxy, the bypass list becomes libcurl's: "*.corp" reads ".corp" (the domain and
// every host below it), "10.*" reads "10.0.0.0/8", "<local>" (host names without a dot, which
// libcurl cannot name) reads "localhost,127.0.0.1,::1"; ports and schemes are dropped, as are the
// patterns libcurl has no form for ("web*", "<-loopback>"). An empty list sets no NOPROXY.
ProxyOptions proxy_options_from_system(const SystemProxySettings& system, std::string_view scheme);

}  // namespace morlain::http
