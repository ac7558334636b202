#include <tessivar/program_start.hpp>

#include <iostream>

#ifdef _WIN32
#include <tessivar/utf8_path.hpp>

#include <windows.h>
#include <shellapi.h>
#endif

namespace tessivar {

#ifdef _WIN32

std::vector<std::string> utf8_arguments(int argc, char** argv)
{
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr)
        return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8_of(std::filesystem::path(words[i])));  // the path's conversion serves any text
    LocalFree(words);
    return arguments;
}

Utf8Console::Utf8Console() : code_page_(GetConsoleOutputCP())
{
    SetConsoleOutputCP(CP_UTF8);
}

Utf8Console::~Utf8Console()
{
    if (code_page_ != 0)
        SetConsoleOutputCP(code_page_);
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

Utf8Console::Utf8Console() = default;

Utf8Console::~Utf8Console() = default;

void leave_console_of_own() {}

void show_failure(const std::string& text) { std::cerr << text << std::endl; }

#endif

}  // namespace tessivar
