#pragma once
// ASCII case for the names that formats and protocols compare without case
// (HTTP headers, HTML tags, extensions, device names); other bytes, UTF-8
// included, are left as they are, whatever the locale.

#include <algorithm>
#include <string>
#include <string_view>

namespace tessivar {

// `c` in lower case when it is an ASCII capital letter, else `c`.
constexpr char ascii_lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// `text` with its ASCII letters in lower case.
inline std::string ascii_lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return ascii_lower(c); });
    return lower;
}

// Whether `a` and `b` are the same but for the case of their ASCII letters.
constexpr bool ascii_iequals(std::string_view a, std::string_view b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return ascii_lower(x) == ascii_lower(y); });
}

// Whether `text` starts with `prefix` but for the case of their ASCII letters.
constexpr bool ascii_starts_with_ignore_case(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && ascii_iequals(text.substr(0, prefix.size()), prefix);
}

}  // namespace tessivar
