#pragma once
// How many pages gumbo has parsed in this process. The test executable that
// links gumbo_parse_count.cpp defines gumbo's parse entry itself; the engine
// library calls gumbo through its procedure linkage table, so every parse it
// makes comes through the count before reaching the real parser.

#include <cstddef>

namespace engine_test {

// The parses so far, from the start of the process.
std::size_t gumbo_parses();

}  // namespace engine_test
