/*
 * Turns the system's proxy settings into the proxy and no-proxy strings libcurl takes. The proxy
 * list is split into entries, one is chosen for the address's scheme, and only if it names a real
 * proxy is the bypass list translated too. Proxy entries may be plain addresses, "scheme=address"
 * pairs or the keyword form of auto-config answers.
 */
#include "engine/fetch/proxy_options.hpp"

#include <toolkit/platform/ascii.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>
#include <vector>

namespace morlain::http {

namespace {

using tessivar::ascii_iequals;

// The words of a list separated by ";", "," or white space.
std::vector<std::string_view> words_of(std::string_view list)
{
    constexpr std::string_view separators = ";, \t\r\n";
    std::vector<std::string_view> words;
    std::size_t start = list.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        // The last word has no separator after it, so the search's npos is cut back to the list's
        // length.
        const std::size_t end = std::min(list.find_first_of(separators, start), list.size());
        words.push_back(list.substr(start, end - start));
        start = list.find_first_not_of(separators, end);
    }
    return words;
}

// The port libcurl is told for a proxy of `scheme` named without one; "" for a scheme it has none for.
std::string_view usual_port(std::string_view scheme)
{
    if (ascii_iequals(scheme, "http"))
        return "80";
    if (ascii_iequals(scheme, "https"))
        return "443";
    // The prefix covers every SOCKS variant, such as socks4 and socks5.
    if (tessivar::ascii_starts_with_ignore_case(scheme, "socks"))
        return "1080";
    return "";
}

// Whether "[user@]host[:port]" names its port.
bool names_port(std::string_view authority)
{
    // User information is dropped first, since its colon is no port: "user:pw@p" names none. The
    // last "@" is taken as the end of it.
    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    // Colons inside the brackets belong to an IPv6 address, so only one right after the "]"
    // introduces a port.
    if (authority.starts_with('['))
        return authority.find("]:") != std::string_view::npos;
    return authority.find(':') != std::string_view::npos;
}

// The proxy `address` ("p:80", "https://p") as a URL, of `scheme` when it names none itself.
std::string proxy_url(std::string_view scheme, std::string_view address)
{
    if (const std::size_t separator = address.find("://"); separator != std::string_view::npos) {
        scheme = address.substr(0, separator);
        address.remove_prefix(separator + 3);
    }
    while (address.ends_with('/'))
        address.remove_suffix(1);
    std::string url = tessivar::ascii_lower(scheme) + "://" + std::string(address);
    if (const std::string_view port = usual_port(scheme); !port.empty() && !names_port(address))
        url += ":" + std::string(port);
    return url;
}

// One proxy of a list.
struct ProxyEntry {
    std::string_view for_scheme;  // "https" of "https=p2:443"; empty when it serves every scheme
    std::string url;              // "" for DIRECT
};

// The proxy scheme that a proxy auto-config answer's keyword stands for; "" for none.
std::string_view auto_config_scheme(std::string_view keyword)
{
    constexpr std::array<std::pair<std::string_view, std::string_view>, 6> keywords{{
        {"PROXY", "http"},
        {"HTTP", "http"},
        {"HTTPS", "https"},
        {"SOCKS", "socks4"},
        {"SOCKS4", "socks4"},
        {"SOCKS5", "socks5"},
    }};
    for (const auto& [word, scheme] : keywords)
        if (ascii_iequals(keyword, word))
            return scheme;
    return "";
}

// Entries keep the order of the list, which decides between equals in proxy_for. Their for_scheme
// views point into `list`, so its text must outlive them.
std::vector<ProxyEntry> proxies_of(std::string_view list)
{
    const std::vector<std::string_view> words = words_of(list);
    std::vector<ProxyEntry> entries;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string_view word = words[i];
        if (ascii_iequals(word, "DIRECT")) {
            // An empty entry serves every scheme and has no URL, which is how DIRECT is told from
            // a proxy later.
            entries.push_back({});
            continue;
        }
        // A keyword with no address after it is a proxy's name: "proxy" alone names the host "proxy".
        if (const std::string_view scheme = auto_config_scheme(word); !scheme.empty() && i + 1 < words.size()) {
            entries.push_back({{}, proxy_url(scheme, words[++i])});
            continue;
        }
        std::string_view for_scheme;
        if (const std::size_t equals = word.find('='); equals != std::string_view::npos) {
            for_scheme = word.substr(0, equals);
            word.remove_prefix(equals + 1);
        }
        // Internet Options' SOCKS proxy is a SOCKS 4 one; all its others speak HTTP.
        if (!word.empty())
            entries.push_back({for_scheme, proxy_url(ascii_iequals(for_scheme, "socks") ? "socks4" : "http", word)});
    }
    return entries;
}

// Prefers an entry for exactly this scheme, then one for every scheme, then the SOCKS one. With
// "http=p1;socks=p2", an https address gets p2. The result points into `entries`, or is null when
// none fits.
const ProxyEntry* proxy_for(const std::vector<ProxyEntry>& entries, std::string_view scheme)
{
    const auto first = [&](auto serves) {
        const auto found = std::find_if(entries.begin(), entries.end(), serves);
        return found == entries.end() ? nullptr : &*found;
    };
    const auto for_this_scheme = [&](const ProxyEntry& entry) {
        return !entry.for_scheme.empty() && ascii_iequals(entry.for_scheme, scheme);
    };
    if (const ProxyEntry* own = first(for_this_scheme))
        return own;
    if (const ProxyEntry* every = first([](const ProxyEntry& entry) { return entry.for_scheme.empty(); }))
        return every;
    return first([](const ProxyEntry& entry) { return ascii_iequals(entry.for_scheme, "socks"); });
}

// "10.*" or "10.1.*.*" as the address range libcurl reads ("10.0.0.0/8"); "" when `pattern` is none.
std::string address_range(std::string_view pattern)
{
    // Strips every trailing wildcard, so "10.1.*.*" leaves "10.1" and the numbers that remain set
    // the prefix length.
    while (pattern.ends_with(".*"))
        pattern.remove_suffix(2);
    const std::vector<std::string_view> parts = [&] {
        std::vector<std::string_view> split;
        for (std::size_t start = 0;;) {
            const std::size_t dot = pattern.find('.', start);
            split.push_back(pattern.substr(start, dot == std::string_view::npos ? dot : dot - start));
            if (dot == std::string_view::npos)
                return split;
            start = dot + 1;
        }
    }();
    // Four or more numbers before the wildcard cannot be an IPv4 range.
    if (parts.size() > 3)
        return "";
    std::string range;
    for (const std::string_view part : parts) {
        // The length and digit tests come before std::stoi, which would throw on a part that is
        // not a number or is too large.
        const bool number = !part.empty() && part.size() <= 3 &&
                            std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
                            std::stoi(std::string(part)) <= 255;
        if (!number)
            return "";
        range += std::string(part) + ".";
    }
    for (std::size_t i = parts.size(); i < 4; ++i)
        range += "0.";
    range.back() = '/';
    return range + std::to_string(8 * parts.size());
}

// What libcurl's list holds for one pattern of the bypass list.
std::vector<std::string> no_proxy_names(std::string_view pattern)
{
    if (ascii_iequals(pattern, "<local>"))
        return {"localhost", "127.0.0.1", "::1"};
    // Any other marker in angle brackets names no host and adds nothing.
    if (pattern.starts_with('<'))
        return {};
    if (const std::size_t separator = pattern.find("://"); separator != std::string_view::npos)
        pattern.remove_prefix(separator + 3);
    if (pattern.starts_with('[')) {
        // Keeps what is inside the brackets, so "[::1]:80" gives "::1". With no closing bracket
        // the count is past the end and the rest of the pattern is taken.
        pattern = pattern.substr(1, pattern.find(']') - 1);
    } else if (const std::size_t colon = pattern.find(':');
               colon != std::string_view::npos && pattern.find(':', colon + 1) == std::string_view::npos) {
        // Reached only with exactly one colon, which starts a port; a bare IPv6 address has more
        // and stays whole.
        pattern = pattern.substr(0, colon);
    }
    if (pattern == "*")
        return {"*"};
    // Removes the star but keeps the dot: "*.example.com" becomes ".example.com".
    if (pattern.starts_with("*."))
        pattern.remove_prefix(1);
    // Has to come before the test for remaining stars, which would discard "10.*". A pattern that
    // is no address range yields an empty name, which no_proxy_list skips.
    if (pattern.ends_with(".*"))
        return {address_range(pattern)};
    if (pattern.empty() || pattern.find('*') != std::string_view::npos)
        return {};
    return {std::string(pattern)};
}

// Joins the translated names with commas, keeping the first spelling of names that differ only in
// case. Gives nullopt rather than an empty string when no pattern yields a name, so the option is
// left unset.
std::optional<std::string> no_proxy_list(std::string_view bypass)
{
    std::vector<std::string> names;
    for (const std::string_view pattern : words_of(bypass))
        for (std::string& name : no_proxy_names(pattern))
            if (!name.empty() && std::none_of(names.begin(), names.end(),
                                              [&](const std::string& listed) { return ascii_iequals(listed, name); }))
                names.push_back(std::move(name));
    if (names.empty())
        return std::nullopt;
    std::string list = names.front();
    for (std::size_t i = 1; i < names.size(); ++i)
        list += "," + names[i];
    return list;
}

}  // namespace

ProxyOptions proxy_options_from_system(const SystemProxySettings& system, std::string_view scheme)
{
    const std::vector<ProxyEntry> entries = proxies_of(system.proxies);
    const ProxyEntry* chosen = proxy_for(entries, scheme);
    // No fitting entry leaves both options unset, unlike DIRECT below, whose empty proxy string
    // tells libcurl to use none, even if the environment names one.
    if (!chosen)
        return {};
    if (chosen->url.empty())
        return {.proxy = "", .no_proxy = std::nullopt};
    return {.proxy = chosen->url, .no_proxy = no_proxy_list(system.bypass)};
}

}  // namespace morlain::http
