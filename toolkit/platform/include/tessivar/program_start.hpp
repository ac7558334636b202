#pragma once
// What a program does first so that its text is UTF-8 on every system, and so that a window of
// its own stands without a console window beside it.

#include <string>
#include <vector>

namespace tessivar {

// The arguments after the program's name, in UTF-8. On Windows they are read from the UTF-16
// command line, as `argv` holds them in the ANSI code page, which cannot hold every file name.
std::vector<std::string> utf8_arguments(int argc, char** argv);

// While it lives, the console shows what the program writes as UTF-8 (Windows' console shows its
// OEM code page otherwise); then it gets its own code page back, as the console may be a command
// prompt's that outlives the program. Does nothing elsewhere.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    unsigned code_page_ = 0;  // the console's own, 0 when there is none to give back
};

// Lets go of the console when it was made for this program alone, as Windows does for a console
// program started from the Start menu or by a double-click, so that its window stands alone; a
// console shared with a command prompt stays. Does nothing elsewhere.
void leave_console_of_own();

// Writes `text` (UTF-8) as a line on standard error; on Windows, when the program has no console
// (it left its own, or was started without one), shows it in a message box as well, since the
// line then reaches no one.
void show_failure(const std::string& text);

}  // namespace tessivar
