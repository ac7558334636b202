#pragma once
// The command-line arguments of a build tool as paths, read as Unicode on every platform.

#include <filesystem>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

// The arguments after the program name.
inline std::vector<std::filesystem::path> tool_arguments([[maybe_unused]] int argc, [[maybe_unused]] char** argv)
{
#ifdef _WIN32
    // argv is in the ANSI code page there, which cannot hold every folder name.
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::filesystem::path> arguments;
    if (words) {
        arguments.assign(words + (count > 0 ? 1 : 0), words + count);
        LocalFree(words);
    }
    return arguments;
#else
    std::vector<std::filesystem::path> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(std::u8string(reinterpret_cast<const char8_t*>(argv[i])));
    return arguments;
#endif
}
