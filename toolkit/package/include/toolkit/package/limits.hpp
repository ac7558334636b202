#pragma once
// Caps on what reading a package may take in, so that a hostile or broken zip cannot
// exhaust memory. Declared sizes are checked first and the real sizes again while
// inflating, since a zip header can lie.

#include <cstddef>
#include <cstdint>

namespace tessivar::package {

inline constexpr std::uint64_t default_max_part_size = std::uint64_t{64} << 20;    // one part, inflated
inline constexpr std::uint64_t default_max_total_size = std::uint64_t{512} << 20;  // all parts, inflated
inline constexpr std::uint64_t default_max_parts = 10'000;                         // zip entries, folders included
inline constexpr std::uint64_t default_max_file_size = std::uint64_t{256} << 20;   // the zip file, read whole

// Elements open at once in one XML part, checked right after parsing. Office documents nest a
// few dozen levels (a table in a table adds three); pugixml frees a removed subtree by
// recursion, so a part nested without end would exhaust the stack.
inline constexpr std::size_t max_xml_depth = 1'000;

struct Limits {
    std::uint64_t max_part_size = default_max_part_size;
    std::uint64_t max_total_size = default_max_total_size;
    std::uint64_t max_parts = default_max_parts;
    std::uint64_t max_file_size = default_max_file_size;
};

}  // namespace tessivar::package
