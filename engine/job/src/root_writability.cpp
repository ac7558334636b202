#include <engine/job/root_writability.hpp>

#include <engine/job/progress_messages.hpp>
#include <engine/job/report_folder.hpp>

#include <channel/settings.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <system_error>

namespace morlain {
namespace {

std::string refusal(const std::filesystem::path& folder, const std::string& reason)
{
    return std::string(progress::unwritable_folder_prefix) + tessivar::utf8_of(folder) + "：" + reason;
}

// Why the data folder cannot take the patents' folders: why it could not be made, when it is
// still missing, else what its probe found; "" when it can.
std::string data_folder_problem(const std::filesystem::path& data_folder)
{
    std::error_code not_made;
    std::filesystem::create_directory(data_folder, not_made);
    std::error_code unreadable;
    if (not_made && !std::filesystem::exists(data_folder, unreadable))
        return not_made.message();
    return report_folder_problem(data_folder);
}

}  // namespace

std::string root_writability_problem(const std::filesystem::path& install_root, bool report_in_root)
{
    if (report_in_root)
        if (const std::string problem = report_folder_problem(install_root); !problem.empty())
            return refusal(install_root, problem);
    const std::filesystem::path data_folder = channel::patent_data_folder(install_root);
    if (const std::string problem = data_folder_problem(data_folder); !problem.empty())
        return refusal(data_folder, problem);
    return {};
}

}  // namespace morlain
