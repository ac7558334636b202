#include <toolkit/platform/program_start.hpp>

#include <iostream>

#ifdef _WIN32
#include <toolkit/platform/utf8_path.hpp>

#include "console_buffer.hpp"

#include <fcntl.h>
#include <io.h>
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#endif

namespace tessivar {

#ifdef _WIN32

namespace {

// The words after the program's name, none when the system could not split the line.
std::optional<std::vector<std::string>> split_command_line(const wchar_t* command_line)
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(command_line, &count);
    if (words == nullptr)
        return std::nullopt;
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        const std::u8string word = std::filesystem::path(words[i]).u8string();  // the path's conversion serves any text
        arguments.emplace_back(word.begin(), word.end());
    }
    LocalFree(words);
    return arguments;
}

// std::cout or std::cerr while the console object lives, and what it wrote to before.
struct RoutedStream {
    std::ostream* stream = nullptr;
    std::streambuf* former = nullptr;
    std::unique_ptr<detail::ConsoleBuffer> console;
};

// `stream`, which writes to the C runtime's `file` and the system's `handle`: to a console
// through a buffer of UTF-16 text, to anything else as bytes, without CR before LF.
void route(std::ostream& stream, std::FILE* file, DWORD handle, RoutedStream& routed)
{
    const HANDLE target = GetStdHandle(handle);
    DWORD mode = 0;
    if (target != nullptr && target != INVALID_HANDLE_VALUE && GetConsoleMode(target, &mode)) {
        routed.stream = &stream;
        routed.console = std::make_unique<detail::ConsoleBuffer>(detail::ConsoleBuffer::console_writer(target));
        routed.former = stream.rdbuf(routed.console.get());
        return;
    }
    std::fflush(file);
    _setmode(_fileno(file), _O_BINARY);
}

void give_back(RoutedStream& routed)
{
    if (routed.stream == nullptr)
        return;
    routed.stream->flush();
    routed.stream->rdbuf(routed.former);
    routed.console.reset();
}

}  // namespace

std::vector<std::string> utf8_arguments_of(const wchar_t* command_line)
{
    return split_command_line(command_line).value_or(std::vector<std::string>{});
}

std::vector<std::string> utf8_arguments(int argc, char** argv)
{
    if (auto arguments = split_command_line(GetCommandLineW()))
        return std::move(*arguments);
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

struct Utf8Console::Streams {
    unsigned code_page = 0;  // the console's own, 0 when there is none to give back
    RoutedStream out;
    RoutedStream err;
};

Utf8Console::Utf8Console() : streams_(std::make_unique<Streams>())
{
    // What the C runtime's own functions and the programs started from here write, as UTF-8 too.
    streams_->code_page = GetConsoleOutputCP();
    SetConsoleOutputCP(CP_UTF8);
    route(std::cout, stdout, STD_OUTPUT_HANDLE, streams_->out);
    route(std::cerr, stderr, STD_ERROR_HANDLE, streams_->err);
}

Utf8Console::~Utf8Console()
{
    give_back(streams_->out);
    give_back(streams_->err);
    if (streams_->code_page != 0)
        SetConsoleOutputCP(streams_->code_page);
}

void leave_console_of_own()
{
    DWORD processes[2];
    if (GetConsoleProcessList(processes, 2) == 1)
        FreeConsole();
}

void show_failure(const std::string& text)
{
    std::cerr << text << std::endl;
    if (GetConsoleWindow() == nullptr)
        MessageBoxW(nullptr, path_from_utf8(text).c_str(), L"Parvendo", MB_OK | MB_ICONERROR);
}

#else

std::vector<std::string> utf8_arguments(int argc, char** argv)
{
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

struct Utf8Console::Streams {};

Utf8Console::Utf8Console() = default;

Utf8Console::~Utf8Console() = default;

void leave_console_of_own() {}

void show_failure(const std::string& text) { std::cerr << text << std::endl; }

#endif

}  // namespace tessivar
