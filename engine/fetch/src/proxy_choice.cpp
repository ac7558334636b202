#include "proxy_choice.hpp"

#include <channel/settings.hpp>
#include <toolkit/platform/ascii.hpp>

#include <algorithm>
#include <string_view>
#include <vector>

#include "system_proxy.hpp"

namespace morlain::http::detail {

namespace {

std::string scheme_of(std::string_view url)
{
    const std::size_t separator = url.find("://");
    return separator == std::string_view::npos ? "" : tessivar::ascii_lower(url.substr(0, separator));
}

// Whether one of the variables libcurl reads names a proxy for `scheme` addresses: <scheme>_proxy,
// its capitals too for every scheme but http (libcurl leaves HTTP_PROXY alone, as a CGI program may
// hold one from a request's "Proxy:" header), then all_proxy or ALL_PROXY. Empty ones name none.
bool environment_names_proxy(const std::string& scheme)
{
    const std::string own = scheme + "_proxy";
    std::vector<std::string> names{own, "all_proxy", "ALL_PROXY"};
    if (scheme != "http") {
        std::string capitals = own;
        std::transform(capitals.begin(), capitals.end(), capitals.begin(),
                       [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
        names.push_back(capitals);
    }
    return std::any_of(names.begin(), names.end(),
                       [](const std::string& name) { return !channel::environment_text(name.c_str()).empty(); });
}

}  // namespace

ProxyOptions chosen_proxy_options(const std::string& url)
{
    const std::string setting = channel::proxy();
    if (tessivar::ascii_iequals(setting, channel::no_proxy_value))
        return {.proxy = "", .no_proxy = std::nullopt};
    if (!setting.empty())
        return {.proxy = setting, .no_proxy = ""};
    const std::string scheme = scheme_of(url);
    if (environment_names_proxy(scheme))
        return {};
    return proxy_options_from_system(system_proxy_settings(url), scheme);
}

}  // namespace morlain::http::detail
