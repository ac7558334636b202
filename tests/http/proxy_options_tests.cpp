// The system's proxy strings, as Windows' Internet Options and a proxy auto-config script give
// them, read as libcurl's CURLOPT_PROXY and CURLOPT_NOPROXY.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/fetch/proxy_options.hpp"

namespace morlain::http {

// How a failed row shows the options.
void PrintTo(const ProxyOptions& options, std::ostream* out)
{
    // An option that is unset prints without quotes, which tells it apart from an empty string.
    // The two are different results: libcurl takes an empty proxy as an order to use none.
    const auto text = [](const std::optional<std::string>& option) {
        return option ? "\"" + *option + "\"" : std::string("unset");
    };
    *out << "{proxy " << text(options.proxy) << ", no_proxy " << text(options.no_proxy) << "}";
}

}  // namespace morlain::http

namespace {

using morlain::http::proxy_options_from_system;
using morlain::http::ProxyOptions;
using morlain::http::SystemProxySettings;

TEST(HttpProxyOptions, SystemStringsReadAsLibcurlOptions)
{
    // Unset means the system says nothing about the option, whereas a script's DIRECT gives an
    // empty proxy string.
    const std::optional<std::string> unset;
    const struct {
        const char* name;
        SystemProxySettings system;
        // The scheme of the address to be fetched picks from a list by scheme:
        // "http=p1:80;https=p2:443" gives p2 for https and p1 for http. Without an entry of its
        // own it falls back to the SOCKS one, and failing that to unset.
        const char* scheme;
        // The expected proxy carries its scheme and port in full; a missing port becomes 80 for an
        // HTTP proxy and 1080 for SOCKS5.
        ProxyOptions expected;
    } rows[] = {
        {"nothing set", {"", ""}, "https", {unset, unset}},
        {"only separators", {" ; ", " ;\t"}, "https", {unset, unset}},
        {"one proxy for every scheme", {"proxy:8080", ""}, "https", {"http://proxy:8080", unset}},
        {"a proxy without its port gets 80", {"proxy", ""}, "https", {"http://proxy:80", unset}},
        {"a proxy named as a URL", {"http://proxy:3128/", ""}, "https", {"http://proxy:3128", unset}},
        {"the https one of a list by scheme", {"http=p1:80;https=p2:443", ""}, "https", {"http://p2:443", unset}},
        {"the http one of the same list", {"http=p1:80;https=p2:443", ""}, "http", {"http://p1:80", unset}},
        {"a list without the scheme's own", {"http=p1:80;ftp=f:21", ""}, "https", {unset, unset}},
        {"the SOCKS one when the scheme has none", {"http=p1:80;socks=s:1080", ""}, "https", {"socks4://s:1080", unset}},
        {"the first of a list by blanks", {"p1:80 p2:81", ""}, "https", {"http://p1:80", unset}},
        {"a script's proxy before its fallback", {"PROXY p:80; DIRECT", ""}, "https", {"http://p:80", unset}},
        {"a script's DIRECT goes direct", {"DIRECT", ""}, "https", {"", unset}},
        {"a script's HTTPS proxy", {"HTTPS secure:8443; PROXY p:80", ""}, "https", {"https://secure:8443", unset}},
        {"a script's SOCKS5 proxy without its port", {"SOCKS5 s", ""}, "https", {"socks5://s:1080", unset}},
        {"a bypass list without a proxy sets nothing", {"", "<local>;*.corp"}, "https", {unset, unset}},
        {"local names, a domain and an address range", {"proxy:8080", "<local>;*.corp;10.*"}, "https",
         {"http://proxy:8080", "localhost,127.0.0.1,::1,.corp,10.0.0.0/8"}},
        {"ranges, ports, schemes and brackets", {"proxy:8080", "192.168.*.*; intranet.example:8443, http://wiki.corp ; [fe80::1]"},
         "https", {"http://proxy:8080", "192.168.0.0/16,intranet.example,wiki.corp,fe80::1"}},
        {"every host", {"proxy:8080", "*"}, "https", {"http://proxy:8080", "*"}},
        {"patterns libcurl cannot name are dropped", {"proxy:8080", "<-loopback>;web*;*.corp.*;300.*"}, "https",
         {"http://proxy:8080", unset}},
        {"a name given twice is listed once", {"proxy:8080", "<local>;localhost;LOCALHOST"}, "https",
         {"http://proxy:8080", "localhost,127.0.0.1,::1"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // On a mismatch GoogleTest prints both sides through PrintTo, which it finds because that
        // function is in the namespace of ProxyOptions.
        EXPECT_EQ(proxy_options_from_system(row.system, row.scheme), row.expected);
    }
}

}  // namespace
