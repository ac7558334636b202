/*
 * Connects the window to the desktop and the file system: it locates the shipped resources, asks
 * for a file and starts another program.
 */
#include <gui/window_services.hpp>

#include <tessivar/module_folder.hpp>
#include <tessivar/qt_text.hpp>

#include <QFileDialog>
#include <QProcess>
#include <QStringList>

#include <stdexcept>

namespace gui {

std::filesystem::path shipped_resource_folder()
{
    // The function's own address tells which module holds this code, so the folder does not depend
    // on the working directory.
    return tessivar::folder_of_module(reinterpret_cast<const void*>(&shipped_resource_folder)) /
           channel::resource_folder_name;
}

std::string ask_open_file_name(QWidget* parent, const std::string& title)
{
    // A cancelled dialog gives an empty string, which pick_into takes as no choice.
    return tessivar::to_utf8(QFileDialog::getOpenFileName(parent, tessivar::to_qstring(title)));
}

void start_detached_process(const std::string& program, const std::vector<std::string>& arguments)
{
    QStringList list;
    for (const std::string& argument : arguments)
        list.append(tessivar::to_qstring(argument));
    if (!QProcess::startDetached(tessivar::to_qstring(program), list))
        throw std::runtime_error("cannot start \"" + program + "\": the system refused to start it");
}

}  // namespace gui
