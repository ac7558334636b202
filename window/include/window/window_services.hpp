#pragma once
// What the window needs from the world outside it, behind one seam: where the
// install root and the shipped resources are, the open-file and folder dialogs, the question
// asked when the window is closed during a job, the notice it then gives, the starting of
// the file manager, the clock that paces the time left, and the store the window remembers
// its settings in. The defaults are the real ones.

#include <window/gui_export.hpp>

#include <channel/settings.hpp>

#include <QSettings>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gui {

// The folder "格式範本" beside the window's own library file.
GUI_EXPORT std::filesystem::path shipped_resource_folder();

// What a path picker asks the open-file dialog for.
struct FileDialogRequest {
    std::string title{};
    std::vector<std::string> filters{};  // "Word 文件 (*.docx)" and the like, the first chosen at the start
    std::filesystem::path start_folder{};

    bool operator==(const FileDialogRequest&) const = default;
};

// The modal open-file dialog, the platform's own where it has one; the chosen path, or "" when cancelled.
GUI_EXPORT std::string ask_open_file_name(QWidget* parent, const FileDialogRequest& request);

// What the report folder's picker asks the folder dialog for.
struct FolderDialogRequest {
    std::string title{};
    std::filesystem::path start_folder{};

    bool operator==(const FolderDialogRequest&) const = default;
};

// The modal dialog that picks an existing folder, the platform's own where it has one; the chosen
// folder, or "" when cancelled.
GUI_EXPORT std::string ask_existing_folder(QWidget* parent, const FolderDialogRequest& request);

// The answers to closing the window while a job runs.
enum class CloseAnswer {
    stop_and_save,      // "停止並儲存已完成的部分": stop after the patent in hand, close once written
    finish_then_close,  // "繼續，完成後關閉": close once the report is written
    cancel,             // "取消": keep the window
};

// The modal question with the three answers; closing the question itself is "取消".
GUI_EXPORT CloseAnswer ask_close_during_job(QWidget* parent, const std::string& question);

// The modal information box that tells `text`, with one button to close it.
GUI_EXPORT void show_notice(QWidget* parent, const std::string& text);

// Starts `program` with `arguments` and returns at once; throws std::runtime_error
// naming the program when it cannot be started.
GUI_EXPORT void start_detached_process(const std::string& program, const std::vector<std::string>& arguments);

// The user's own store of the window's settings, organisation "tessivar", application "Parvendo":
// the registry key HKEY_CURRENT_USER\Software\tessivar\Parvendo on Windows, the file
// tessivar/Parvendo.conf in the user's configuration folder elsewhere ($XDG_CONFIG_HOME, else ~/.config).
GUI_EXPORT std::unique_ptr<QSettings> open_native_settings_store();

struct WindowServices {
    std::filesystem::path install_root = channel::install_root();
    std::filesystem::path resource_folder = shipped_resource_folder();
    std::function<std::string(QWidget* parent, const FileDialogRequest& request)> open_file_dialog =
        ask_open_file_name;
    std::function<CloseAnswer(QWidget* parent, const std::string& question)> close_during_job_dialog =
        ask_close_during_job;
    std::function<void(QWidget* parent, const std::string& text)> notice_dialog = show_notice;
    std::function<void(const std::string& program, const std::vector<std::string>& arguments)> start_detached =
        start_detached_process;
    std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;
    std::function<std::string(QWidget* parent, const FolderDialogRequest& request)> open_folder_dialog =
        ask_existing_folder;
    // Opens the store the window remembers its settings in; called once per window.
    std::function<std::unique_ptr<QSettings>()> settings_store = open_native_settings_store;
};

}  // namespace gui
