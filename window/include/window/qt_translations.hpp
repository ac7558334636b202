#pragma once
// Qt's own texts (the entries' context menu, the file dialog, the standard buttons) in
// Traditional Chinese, for as long as this object lives.

#include <window/gui_export.hpp>

#include <QString>
#include <QStringList>
#include <QTranslator>

#include <memory>
#include <vector>

namespace gui {

class GUI_EXPORT QtTranslations {
public:
    // Loads Qt's catalogues for zh_TW, qtbase_zh_TW.qm and qt_zh_TW.qm, each from the folder
    // `translations` in `program_folder` (where the Windows package keeps them), else from
    // Qt's own translations folder, and installs them in the running application. A catalogue
    // found in neither is a diagnostic line on standard output.
    explicit QtTranslations(const QString& program_folder);
    ~QtTranslations();

    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    // The catalogues installed, as files.
    QStringList files() const;

private:
    std::vector<std::unique_ptr<QTranslator>> translators_;
};

}  // namespace gui
