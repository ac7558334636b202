#pragma once
// What gumbo's parse alone costs on a job's pages: the yardstick of the product's own CPU time.

#include <string>
#include <vector>

namespace bench {

// The mean CPU time, in seconds, of this thread's gumbo_parse_with_options on each of the first
// `count` pages' bytes, with the options the product parses with (no parse errors recorded);
// freeing each tree is left out of the time.
double gumbo_parse_seconds_per_page(const std::vector<std::string>& pages, std::size_t count);

}  // namespace bench
