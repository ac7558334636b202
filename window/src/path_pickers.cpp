// The small icon buttons of the window: path pickers, clearing, the folder shortcut.
#include <window/main_window.hpp>

#include "desktop_argument.hpp"
#include "remembered_settings.hpp"
#include "texts.hpp"

#include <toolkit/platform/utf8_path.hpp>

#include <system_error>

namespace gui {
namespace {

// The folder a picker opens in: the one of the entry's path while it exists, else
// the one its last pick came from, else the install root.
std::filesystem::path start_folder(const std::string& entry_text, const std::filesystem::path& last_pick_folder,
                                   const std::filesystem::path& install_root)
{
    std::error_code ignored;
    if (!entry_text.empty()) {
        const std::filesystem::path entry_folder = tessivar::path_from_utf8(entry_text).parent_path();
        if (std::filesystem::is_directory(entry_folder, ignored))
            return entry_folder;
    }
    if (!last_pick_folder.empty() && std::filesystem::is_directory(last_pick_folder, ignored))
        return last_pick_folder;
    return install_root;
}

}  // namespace

void MainWindow::pick_into(const char* entry_name, const char* filter)
{
    std::filesystem::path& last_pick_folder = last_pick_folders_[entry_name];
    const FileDialogRequest request{
        .title = texts::pick_file_title,
        .filters = {filter, texts::any_file_filter},
        .start_folder = start_folder(path_entries_->text(entry_name), last_pick_folder, services_.install_root),
    };
    const std::string chosen = services_.open_file_dialog(this, request);
    if (chosen.empty())
        return;
    path_entries_->set_text(entry_name, chosen);
    last_pick_folder = tessivar::path_from_utf8(chosen).parent_path();
    remembered_->save_pick_folder(entry_name, last_pick_folder);
}

void MainWindow::pick_template()
{
    pick_into(channel::key_template_path, texts::word_filter);
}

void MainWindow::pick_list()
{
    pick_into(channel::key_list_path, texts::excel_filter);
}

void MainWindow::clear_paths()
{
    path_entries_->clear();
}

void MainWindow::open_install_folder()
{
    open_with_desktop(desktop_argument(services_.install_root));
}

}  // namespace gui
