#pragma once
// What a program does first so that its text is UTF-8 on every system, and so that a window of
// its own stands without a console window beside it.

#include <memory>
#include <string>
#include <vector>

namespace tessivar {

// The arguments after the program's name, in UTF-8. On Windows they are read from the UTF-16
// command line, as `argv` holds them in the ANSI code page, which cannot hold every file name.
std::vector<std::string> utf8_arguments(int argc, char** argv);

#ifdef _WIN32
// The arguments after the program's name in the UTF-16 command line `command_line`, in UTF-8,
// split as Windows' own programs split theirs; what utf8_arguments gives on Windows.
std::vector<std::string> utf8_arguments_of(const wchar_t* command_line);
#endif

// While it lives, what the program writes to std::cout and std::cerr as UTF-8 reaches the reader
// as written, then each stream is as before. On Windows a stream that is a console gets its text
// as UTF-16 (WriteConsoleW), which every console shows whatever its code page and however the
// C runtime would cut the bytes; a stream that is a pipe or a file gets the bytes unchanged, its
// line ends "\n" as on every system rather than the C runtime's CR LF. Does nothing elsewhere.
class Utf8Console {
public:
    Utf8Console();
    ~Utf8Console();
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

private:
    struct Streams;
    std::unique_ptr<Streams> streams_;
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
