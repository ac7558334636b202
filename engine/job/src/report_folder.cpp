/*
 * Finds out whether a folder takes new files by creating one there and removing it again. The
 * answer is the system's message for the first obstacle met, or an empty string when there is
 * none.
 */
#include <engine/job/report_folder.hpp>

#include <toolkit/platform/exclusive_file.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <cstdio>
#include <random>
#include <system_error>

namespace morlain {
namespace {

// ".parvendo-probe-<16 hex digits>": a name no user file has, and no other job's probe.
std::filesystem::path probe_path(const std::filesystem::path& folder)
{
    std::random_device device;
    // Each call gives 32 bits, so two fill the 16 hex digits; the first is widened before the
    // shift, which would be undefined on 32 bits.
    const unsigned long long number = (static_cast<unsigned long long>(device()) << 32) | device();
    // 16 characters of prefix, 16 digits and the terminator take 33 of the 40.
    char name[40];
    std::snprintf(name, sizeof name, ".parvendo-probe-%016llx", number);
    return folder / tessivar::path_from_utf8(name);
}

}  // namespace

std::string report_folder_problem(const std::filesystem::path& folder)
{
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    // A missing folder may set `error` too, so it is tested first.
    if (status.type() == std::filesystem::file_type::not_found)
        return std::make_error_code(std::errc::no_such_file_or_directory).message();
    if (error)
        return error.message();
    if (!std::filesystem::is_directory(status))
        return std::make_error_code(std::errc::not_a_directory).message();
    const std::filesystem::path probe = probe_path(folder);
    std::string problem;
    try {
        tessivar::ExclusiveFile file(probe);
        try {
            file.close();
        } catch (const std::system_error& failure) {
            // No return here: the probe exists by now and still has to be removed.
            problem = failure.code().message();
        }
    } catch (const std::system_error& failure) {
        return failure.code().message();
    }
    std::filesystem::remove(probe, error);
    return problem;
}

}  // namespace morlain
