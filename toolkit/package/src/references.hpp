#pragma once
// XML's character and entity references resolved in a text that the parser left as written.

#include <string>
#include <string_view>

namespace tessivar::package::detail {

// `text` with every reference resolved: the five entities (&lt; &gt; &amp; &apos; &quot;) and
// the character references, decimal and hexadecimal, as UTF-8; "&#0;" gives a NUL, kept in the
// string. An "&" that starts no reference, or a character reference past U+10FFFF, stays as it is.
std::string resolve_references(std::string_view text);

}  // namespace tessivar::package::detail
