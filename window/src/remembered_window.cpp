// What the window remembers between runs: recalled as it opens, saved as each setting changes,
// put back to the defaults on "還原預設值".
#include <window/main_window.hpp>

#include "remembered_settings.hpp"
#include "texts.hpp"

#include <toolkit/widgets/qt_text.hpp>

#include <QLineEdit>

#include <string>
#include <utility>
#include <variant>

namespace gui {

void MainWindow::recall_settings()
{
    RecalledSettings recalled = remembered_->recall();
    settings_ = std::move(recalled.parameters);
    if (const auto* output_pdf = std::get_if<bool>(&settings_.parameters.at(texts::store_output_pdf)))
        output_switch_->setChecked(*output_pdf);
    for (const auto& [entry_name, text] : recalled.entry_texts)
        path_entries_->set_text(entry_name, text);
    last_pick_folders_ = std::move(recalled.pick_folders);
    bool damaged = recalled.store_damaged;
    // Qt moves a window that would lie off every screen onto one.
    if (!recalled.geometry.isEmpty() && !restoreGeometry(recalled.geometry)) {
        damaged = true;
        remembered_->save_geometry({});
    }
    if (damaged)
        text_box_->append_line(texts::remembered_settings_damaged);

    for (const char* entry_name : {channel::key_template_path, channel::key_list_path})
        QObject::connect(path_entries_->entry(entry_name), &QLineEdit::textChanged, this,
                         [this, entry_name](const QString& text) {
                             remembered_->save_entry_text(entry_name, tessivar::to_utf8(text));
                         });
}

void MainWindow::remember_settings()
{
    remembered_->save_parameters(settings_);
}

void MainWindow::restore_defaults()
{
    settings_ = Parameters();
    last_pick_folders_.clear();
    remembered_->forget_pick_folders();
    output_switch_->setChecked(channel::default_output_pdf);
    remember_settings();
    text_box_->append_line(texts::defaults_restored);
}

}  // namespace gui
