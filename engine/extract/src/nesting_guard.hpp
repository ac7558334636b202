#pragma once
// A page refused before the HTML parser sees it when its elements nest deeper than any real
// page does: the parser frees its tree by recursion, which a page of some hundred thousand
// nested tags takes past the thread's stack, and deep nesting makes its work grow much faster
// than the page.

#include <cstddef>
#include <string_view>

namespace morlain::html::detail {

// The deepest nesting a page may reach; GPSS pages nest a few dozen levels.
inline constexpr std::size_t max_nesting_depth = 2'000;

// How deep the elements of `html` nest, counted from its tags alone: start tags open, end tags
// close, and what the parser never keeps open is left out (void elements, self-closing tags,
// elements whose end tag may be left out such as p, li and table cells, comments, and the
// contents of script, style, textarea and title). Misnested end tags still close, so the count
// stays near the parser's own for ordinary pages and never far below it for hostile ones.
std::size_t nesting_depth(std::string_view html, std::size_t stop_at);

}  // namespace morlain::html::detail
