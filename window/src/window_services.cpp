/*
 * Wraps the desktop services the window needs: file and folder dialogs, message boxes, the
 * settings store, the resource folder and starting other programs. The functions share no state,
 * and the dialogs convert between UTF-8 strings and Qt's own at their edges, so callers handle
 * plain strings and paths.
 */
#include <window/window_services.hpp>

#include "texts.hpp"

#include <toolkit/platform/detached_process.hpp>
#include <toolkit/platform/module_folder.hpp>
#include <toolkit/widgets/qt_text.hpp>

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>


namespace gui {

std::filesystem::path shipped_resource_folder()
{
    // The function's own address tells which loaded module holds this code, so the folder is found
    // beside that module even when the program was started from elsewhere.
    return tessivar::folder_of_module(reinterpret_cast<const void*>(&shipped_resource_folder)) /
           channel::resource_folder_name;
}

// Blocks until the user answers; a cancelled dialog gives an empty string. Qt expects the filters
// in one string, separated by ";;".
std::string ask_open_file_name(QWidget* parent, const FileDialogRequest& request)
{
    QStringList filters;
    for (const std::string& filter : request.filters)
        filters.append(tessivar::to_qstring(filter));
    // Qt shows the platform's own dialog wherever there is one, unless told not to.
    return tessivar::to_utf8(QFileDialog::getOpenFileName(parent, tessivar::to_qstring(request.title),
                                                          tessivar::path_qstring(request.start_folder),
                                                          filters.join(";;")));
}

// A cancelled dialog gives an empty string here too, which pick_report_folder() takes as "no
// change".
std::string ask_existing_folder(QWidget* parent, const FolderDialogRequest& request)
{
    return tessivar::to_utf8(QFileDialog::getExistingDirectory(parent, tessivar::to_qstring(request.title),
                                                               tessivar::path_qstring(request.start_folder)));
}

CloseAnswer ask_close_during_job(QWidget* parent, const std::string& question)
{
    QMessageBox box(QMessageBox::Question, texts::close_question_title, tessivar::to_qstring(question),
                    QMessageBox::NoButton, parent);
    QPushButton* stop = box.addButton(texts::stop_and_save, QMessageBox::DestructiveRole);
    QPushButton* finish = box.addButton(texts::finish_then_close, QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(texts::cancel_close, QMessageBox::RejectRole);
    // Cancel answers both Enter and Escape, so a stray key neither stops the job nor closes the
    // window.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == stop)
        return CloseAnswer::stop_and_save;
    if (box.clickedButton() == finish)
        return CloseAnswer::finish_then_close;
    // Whatever is not one of the two buttons above counts as cancel.
    return CloseAnswer::cancel;
}

void show_notice(QWidget* parent, const std::string& text)
{
    QMessageBox::information(parent, texts::notice_title, tessivar::to_qstring(text));
}

std::unique_ptr<QSettings> open_native_settings_store()
{
    // The native format is the registry on Windows. The two names form the store's location, so
    // changing either would leave the settings already saved behind.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, "tessivar", "Parvendo");
}

void start_detached_process(const std::string& program, const std::vector<std::string>& arguments)
{
    tessivar::start_detached(program, arguments);
}

}  // namespace gui
