#include <support/libreoffice.hpp>

#include <cstdlib>

namespace support {

bool have_program(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

int convert_with_libreoffice(const std::filesystem::path& folder, const std::filesystem::path& file,
                             const std::string& format)
{
    const std::string command = "cd '" + folder.string() + "' && timeout 180 soffice --headless --norestore " +
                                "-env:UserInstallation=file://" + (folder / "profile").string() + " --convert-to '" +
                                format + "' --outdir '" + folder.string() + "' '" + file.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

}  // namespace support
