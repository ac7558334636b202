/*
 * Finds out whether the programs a test needs are there, words the reason when they are not, and
 * runs LibreOffice to convert a file. Everything goes through the shell by std::system, with the
 * programs' output thrown away.
 */
#include <support/libreoffice.hpp>

#include <cstdlib>
#include <vector>

namespace support {

bool have_program(const std::string& program)
{
#ifdef _WIN32
    // std::system runs cmd.exe there, which has neither `command -v` nor the commands the runs use.
    static_cast<void>(program);
    return false;
#else
    // The shell's `command -v` exits with 0 when it can find the name.
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
#endif
}

std::optional<std::string> missing_programs(std::initializer_list<std::string> programs)
{
    std::vector<std::string> missing;
    for (const std::string& program : programs)
        if (!have_program(program))
            missing.push_back(program);
    if (missing.empty())
        return std::nullopt;
    std::string names = missing.front();
    // Two missing programs a and b read "a and b are not installed", one alone "a is not
    // installed".
    for (std::size_t at = 1; at < missing.size(); ++at)
        names += " and " + missing[at];
    const std::string verb = missing.size() == 1 ? " is" : " are";
#ifdef _WIN32
    return names + verb + " not run from the Windows build's suites";
#else
    return names + verb + " not installed";
#endif
}

int convert_with_libreoffice(const std::filesystem::path& folder, const std::filesystem::path& file,
                             const std::string& format)
{
    // A profile inside `folder` keeps the run apart from a LibreOffice that uses another profile.
    // `timeout` ends a run that takes longer than 180 seconds.
    const std::string command = "cd '" + folder.string() + "' && timeout 180 soffice --headless --norestore " +
                                "-env:UserInstallation=file://" + (folder / "profile").string() + " --convert-to '" +
                                format + "' --outdir '" + folder.string() + "' '" + file.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

}  // namespace support
