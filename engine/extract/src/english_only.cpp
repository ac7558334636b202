#include "engine/extract/abstract_claim.hpp"

#include <algorithm>

namespace morlain {
namespace {

constexpr std::string_view english_punctuation = " _-.!?@#:;,/'\"()<>&~";

bool is_english_character(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           english_punctuation.find(c) != std::string_view::npos;
}

}  // namespace

// Every byte of a character above U+007F is at least 0x80, so testing bytes
// rejects exactly the characters outside ASCII.
bool is_english_only(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), is_english_character);
}

}  // namespace morlain
