#pragma once
// The check of a name that becomes one component of a path: a publication number names a
// folder, and the names taken from web addresses name files in it.

#include <stdexcept>
#include <string_view>

namespace morlain {

// A name that could lead a write out of its folder or cannot name a file; the text says which name and why.
class UnsafeNameError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws UnsafeNameError when `name` is empty, "." or "..", holds a path separator, is a drive
// or a device name (CON, PRN, AUX, NUL, CONIN$, CONOUT$, COM and LPT with a digit 0-9 or a
// superscript ¹ ² ³, with or without extension and spaces before it, any case),
// holds a character a file name cannot hold (U+0000-U+001F, < > : " | ? *), ends with a space or
// a dot, is not well-formed UTF-8, or holds an invisible format character (Unicode category Cf:
// the bidirectional controls such as U+202E, the zero-width ones, U+00AD, U+FEFF and the rest).
// Every other name passes unchanged.
void check_path_component(std::string_view name);

}  // namespace morlain
