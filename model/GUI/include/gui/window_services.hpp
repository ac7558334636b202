#pragma once
// What the window needs from the world outside it, behind one seam: where the
// install root and the shipped resources are, the open-file dialog, and the
// starting of the file manager. The defaults are the real ones.

#include <gui/gui_export.hpp>

#include <channel/settings.hpp>

#include <QWidget>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace gui {

// The folder "格式範本" beside the window's own library file.
GUI_EXPORT std::filesystem::path shipped_resource_folder();

// The modal open-file dialog with `title`, any file; the chosen path, or "" when cancelled.
GUI_EXPORT std::string ask_open_file_name(QWidget* parent, const std::string& title);

// Starts `program` with `arguments` and returns at once; throws std::runtime_error
// naming the program when it cannot be started.
GUI_EXPORT void start_detached_process(const std::string& program, const std::vector<std::string>& arguments);

struct WindowServices {
    std::filesystem::path install_root = channel::install_root();
    std::filesystem::path resource_folder = shipped_resource_folder();
    std::function<std::string(QWidget* parent, const std::string& title)> open_file_dialog = ask_open_file_name;
    std::function<void(const std::string& program, const std::vector<std::string>& arguments)> start_detached =
        start_detached_process;
};

}  // namespace gui
