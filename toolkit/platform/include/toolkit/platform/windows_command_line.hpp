#pragma once
// How a program started on Windows gets its arguments: as one command line, which the program
// splits itself (by the C runtime's rules, which explorer's own splitting follows for quotes, but
// explorer also splits at commas). Plain text functions, so they are the same on every system.

#include <string>
#include <string_view>
#include <vector>

namespace tessivar {

// `path` (UTF-8, either slash) as Windows writes it: every separator a backslash, and none at the
// end unless it is a root ("C:\", "\"). "C:/tessivar/Parvendo/" gives "C:\tessivar\Parvendo".
std::string windows_path_text(std::string_view path);

// `argument` as one word of a command line: as it is when it is not empty and holds no space, tab,
// comma, semicolon, equals sign or quote; else in double quotes, with each quote escaped and the
// backslashes before a quote or before the closing quote doubled.
std::string command_line_word(std::string_view argument);

// `program` and its `arguments`, each as one word, separated by spaces.
std::string windows_command_line(std::string_view program, const std::vector<std::string>& arguments);

}  // namespace tessivar
