// Qt's own texts in Traditional Chinese: the path entries' context menu, from Qt's
// catalogues beside the program first, else from Qt's own folder.
#include "window_fixture.hpp"

#include <window/qt_translations.hpp>
#include <toolkit/platform/utf8_path.hpp>
#include <toolkit/widgets/qt_text.hpp>

#include <QDir>
#include <QLibraryInfo>
#include <QMenu>

#include <filesystem>
#include <memory>

namespace {

class QtTranslations : public gui_test::WindowTest {
protected:
    // The context menu's items, without their shortcuts.
    QStringList context_menu(gui::MainWindow& window)
    {
        std::unique_ptr<QMenu> menu(window.path_entries().entry("專利檔案路徑")->createStandardContextMenu());
        QStringList items;
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                items << action->text().section('\t', 0, 0);
        return items;
    }
};

TEST_F(QtTranslations, ThePathEntriesContextMenuReadsInTraditionalChineseFromTheProgramsFolderFirst)
{
    const QString qt_folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QDir(qt_folder).exists("qtbase_zh_TW.qm"))
        GTEST_SKIP() << "Qt's Traditional Chinese texts are not installed (no qtbase_zh_TW.qm in "
                     << qt_folder.toStdString() << "; Debian's qt6-translations-l10n has it)";

    const std::filesystem::path program_folder = temp / u8"程式";
    std::filesystem::create_directories(program_folder / "translations");
    std::filesystem::copy_file(tessivar::path_from_utf8((qt_folder + "/qtbase_zh_TW.qm").toStdString()),
                               program_folder / "translations" / "qtbase_zh_TW.qm");
    {
        const gui::QtTranslations beside_the_program(tessivar::path_qstring(program_folder));
        ASSERT_FALSE(beside_the_program.files().isEmpty());
        EXPECT_EQ(std::filesystem::path(tessivar::path_from_utf8(beside_the_program.files().front().toStdString())),
                  program_folder / "translations" / "qtbase_zh_TW.qm");
        auto window = make_window();
        const QStringList items = context_menu(*window);
        for (const char* item : {"復原(&U)", "重做(&R)", "剪下(&T)", "複製(&C)", "貼上(&P)", "刪除", "全部選擇"})
            EXPECT_TRUE(items.contains(item)) << item << " is not in " << items.join(", ").toStdString();
    }
    {
        // Without catalogues beside it, Qt's own folder gives the same texts.
        const gui::QtTranslations from_qt(tessivar::path_qstring(temp / u8"空"));
        auto window = make_window();
        EXPECT_TRUE(context_menu(*window).contains("復原(&U)"));
    }
    // Once the translations are gone, Qt's texts are its own again.
    auto window = make_window();
    EXPECT_TRUE(context_menu(*window).contains("&Undo"));
}

}  // namespace
