#pragma once
// A page refused before the HTML parser sees it when its elements nest deeper, or are more, than
// any real page's: the parser frees its tree by recursion, which a page of some hundred thousand
// nested tags takes past the thread's stack, deep nesting makes its work grow much faster than
// the page, and each element costs the parser some hundreds of bytes, so a page of millions of
// tiny elements within the body cap would take most of a gigabyte.

#include <cstddef>
#include <string_view>

namespace morlain::html::detail {

// The deepest nesting a page may reach; GPSS pages nest a few dozen levels.
inline constexpr std::size_t max_nesting_depth = 2'000;
// The most elements a page may hold; GPSS pages hold a few thousand.
inline constexpr std::size_t max_elements = 200'000;

// What the tags of a page count.
struct TagCounts {
    std::size_t deepest = 0;   // how deep the elements nest
    std::size_t elements = 0;  // how many start tags open an element
};

// The counts of `html`, taken from its tags alone, the scan ending as soon as either count passes
// its value in `caps`. Every start tag is an element, the contents of script, style, textarea and
// title and comments aside. For the depth, start tags open, end tags close, and what the parser
// never keeps open is left out (void elements, self-closing tags, elements whose end tag may be
// left out such as p, li and table cells). Misnested end tags still close, so the depth stays
// near the parser's own for ordinary pages and never far below it for hostile ones.
TagCounts count_tags(std::string_view html, TagCounts caps);

}  // namespace morlain::html::detail
