#include "engine/fetch/url.hpp"

#include <curl/curl.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <stdexcept>

namespace morlain::http {

namespace {

struct UrlCleanup {
    void operator()(CURLU* url) const noexcept { curl_url_cleanup(url); }
};
struct TextCleanup {
    void operator()(char* text) const noexcept { curl_free(text); }
};

// Whether the reference begins with a scheme (RFC 3986: a letter, then letters, digits, "+", "-" or ".", then ":").
bool has_scheme(const std::string& reference)
{
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const std::size_t colon = reference.find(':');
    if (colon == std::string::npos || colon == 0 || !letter(reference.front()))
        return false;
    return std::all_of(reference.begin(), reference.begin() + static_cast<std::ptrdiff_t>(colon), [&](char c) {
        return letter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    });
}

std::runtime_error resolve_error(const std::string& base, const std::string& reference, CURLUcode code)
{
    return std::runtime_error("cannot resolve \"" + reference + "\" against \"" + base +
                              "\": " + curl_url_strerror(code));
}

void append_escape(std::string& text, unsigned char byte)
{
    constexpr char hex[] = "0123456789ABCDEF";
    text += '%';
    text += hex[byte >> 4];
    text += hex[byte & 0x0F];
}

bool is_unreserved(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string resolve_url(const std::string& base, const std::string& reference)
{
    const std::unique_ptr<CURLU, UrlCleanup> url(curl_url());
    if (!url)
        throw std::runtime_error("cannot resolve \"" + reference + "\": libcurl could not make a URL handle");
    CURLUcode code = curl_url_set(url.get(), CURLUPART_URL, base.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK)
        throw resolve_error(base, reference, code);
    // libcurl resolves "#s" against the base's folder instead of the base itself, and refuses "";
    // both only replace the base's fragment.
    if (reference.empty() || reference.front() == '#')
        code = curl_url_set(url.get(), CURLUPART_FRAGMENT, reference.empty() ? nullptr : reference.c_str() + 1, 0);
    else  // an address set on a handle that holds one is resolved as a reference against it
        code = curl_url_set(url.get(), CURLUPART_URL, reference.c_str(), CURLU_NON_SUPPORT_SCHEME);
    if (code != CURLUE_OK) {
        // An absolute reference is its own result; libcurl cannot parse all of them (data:, javascript:).
        if (has_scheme(reference))
            return reference;
        throw resolve_error(base, reference, code);
    }
    char* raw = nullptr;
    code = curl_url_get(url.get(), CURLUPART_URL, &raw, 0);
    if (code != CURLUE_OK)
        throw resolve_error(base, reference, code);
    const std::unique_ptr<char, TextCleanup> resolved(raw);
    return resolved.get();
}

std::string escaped_url(std::string_view url)
{
    constexpr std::string_view not_allowed = "\"<>\\^`{|}";
    std::string quoted;
    quoted.reserve(url.size());
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7F || not_allowed.find(c) != std::string_view::npos)
            append_escape(quoted, byte);
        else
            quoted += c;
    }
    return quoted;
}

std::string percent_encoded(std::string_view text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        if (is_unreserved(c))
            encoded += c;
        else
            append_escape(encoded, static_cast<unsigned char>(c));
    }
    return encoded;
}

}  // namespace morlain::http
