#pragma once
// The check of a name that becomes one component of a path: a publication number names a
// folder, and the names taken from web addresses name files in it.

#include <string_view>

namespace morlain {

// Throws tessivar::Error of kind unsafe_name, its text saying which name and why (the why also as
// its detail), when `name` could lead a write out of its folder or cannot name a file: when it is
// empty, "." or "..", holds a path separator, is a drive or a device name (CON, PRN, AUX, NUL,
// CONIN$, CONOUT$, COM and LPT with a digit 0-9 or a superscript ¹ ² ³, with or without extension
// and spaces before it, any case), holds a character a file name cannot hold (U+0000-U+001F,
// < > : " | ? *), ends with a space or a dot, is not well-formed UTF-8, or holds an invisible format
// character (Unicode category Cf: the bidirectional controls such as U+202E, the zero-width ones,
// U+00AD, U+FEFF and the rest). Every other name passes unchanged.
void check_path_component(std::string_view name);

}  // namespace morlain
