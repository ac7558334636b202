#include <window/qt_translations.hpp>

#include <toolkit/widgets/qt_text.hpp>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include <iostream>

namespace gui {
namespace {

// qtbase holds the widgets' texts; qt_zh_TW is, in Qt's own folder, a catalogue of the
// modules' catalogues, and in a Windows package the one file all of them were merged into.
constexpr const char* catalogues[] = {"qtbase_zh_TW", "qt_zh_TW"};

}  // namespace

QtTranslations::QtTranslations(const QString& program_folder)
{
    const QStringList folders = {QDir(program_folder).filePath("translations"),
                                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const char* catalogue : catalogues) {
        // The file itself, never one of the shorter names QTranslator falls back on.
        const QString file_name = QString(catalogue) + ".qm";
        auto translator = std::make_unique<QTranslator>();
        bool loaded = false;
        for (const QString& folder : folders) {
            const QString file = QDir(folder).filePath(file_name);
            if (QFileInfo::exists(file) && translator->load(file)) {
                loaded = true;
                break;
            }
        }
        if (!loaded) {
            std::cout << "Qt's texts: no " << tessivar::to_utf8(file_name) << " in "
                      << tessivar::to_utf8(folders.join(" nor ")) << "; those texts stay in English" << std::endl;
            continue;
        }
        QCoreApplication::installTranslator(translator.get());
        translators_.push_back(std::move(translator));
    }
}

QtTranslations::~QtTranslations()
{
    for (const auto& translator : translators_)
        QCoreApplication::removeTranslator(translator.get());
}

QStringList QtTranslations::files() const
{
    QStringList files;
    for (const auto& translator : translators_)
        files << translator->filePath();
    return files;
}

}  // namespace gui
