// The small icon buttons of the window: path pickers, clearing, the folder shortcut.
#include <gui/main_window.hpp>

#include "texts.hpp"

#include <tessivar/qt_text.hpp>
#include <tessivar/utf8_path.hpp>

namespace gui {
namespace {

// The root as the file manager is given it: the platform's separators, no final one.
std::string folder_argument(std::filesystem::path root)
{
    std::string text = tessivar::utf8_of(root.make_preferred());
    const std::string root_name = tessivar::utf8_of(root.root_path());
    while (text.size() > root_name.size() && (text.back() == '/' || text.back() == '\\'))
        text.pop_back();
    return text;
}

}  // namespace

void MainWindow::pick_into(const char* entry_name)
{
    const std::string chosen = services_.open_file_dialog(this, texts::pick_file_title);
    if (!chosen.empty())
        set_table_->set(entry_name, chosen);
}

void MainWindow::button_event_006()
{
    pick_into(channel::key_template_path);
}

void MainWindow::button_event_007()
{
    pick_into(channel::key_list_path);
}

void MainWindow::button_event_003()
{
    set_table_->delete_all();
}

void MainWindow::button_event_005()
{
    services_.start_detached(texts::file_manager, {folder_argument(services_.install_root)});
}

}  // namespace gui
