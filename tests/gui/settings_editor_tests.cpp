// The settings editor: its window and place, its menus and switch, the ratio it
// accepts, the report folder's row, and what "確認" writes into the store and tells the log.
#include "window_fixture.hpp"

#include <window/settings_editor.hpp>
#include <toolkit/platform/utf8_path.hpp>
#include <toolkit/widgets/qt_text.hpp>

#include <QPointer>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// The first test feeds a table of typed texts straight to the ratio parser. The others open the
// editor from a main window, set its controls and confirm, then look at the places a confirmed
// setting reaches: the window's settings, its log and the record a started job sends. A refused
// confirmation must leave the settings and the log untouched. Editors are deleted through posted
// events, so tests that ask whether one has closed hold it in a QPointer and deliver those events
// first.
struct RatioCase {
    const char* name;
    const char* typed;
    // Empty and refused texts both give nullopt, so the parser alone cannot tell them apart. The
    // editor does: confirming an empty entry keeps the current ratio, while \"abc\" is refused.
    std::optional<double> expected;
};

// Both limits are themselves accepted: 25 gives 0.25 and 1000 gives 10.0, while 24.9 and 1001 do
// not pass. Full-width digits and the full-width point count as their ASCII forms, so １２０．５
// becomes 120.5 and then 1.205.
const RatioCase ratio_cases[] = {
    {"a percentage", "120", 1.2},
    {"a fraction of a percent", "87.5", 0.875},
    {"spaces around", " 80 ", 0.8},
    {"empty is no ratio", "", std::nullopt},
    {"not a number is refused", "abc", std::nullopt},
    {"a number with trailing text is refused", "12x", std::nullopt},
    {"full-width digits as an input method types them", "１２０．５", 1.205},
    {"infinity is refused", "inf", std::nullopt},
    {"not-a-number is refused", "nan", std::nullopt},
    {"zero, which would leave the text no size, is refused", "0", std::nullopt},
    {"a negative size is refused", "-50", std::nullopt},
    {"the smallest size", "25", 0.25},
    {"the largest size", "1000", 10.0},
    {"below the smallest size is refused", "24.9", std::nullopt},
    {"past the largest size is refused", "1001", std::nullopt},
    {"a size the heading cannot be laid out with is refused", "1e308", std::nullopt},
};

TEST(RatioFromText, DividesANumberFrom25To1000By100AndRefusesTheRest)
{
    for (const RatioCase& row : ratio_cases) {
        SCOPED_TRACE(row.name);
        // The doubles are compared exactly. That holds for a division by 100, which rounds to the
        // same double as the literal: 120 / 100 is 1.2. Multiplying by 0.01 could differ in the
        // last bit.
        EXPECT_EQ(gui::ratio_from_text(row.typed), row.expected);
    }
}

class SettingsEditor : public gui_test::WindowTest {};

TEST_F(SettingsEditor, OpensANewWindowAboveTheOthersCentredOverTheMainWindowAtEveryPressOfTheGear)
{
    auto window = make_window();
    // Moved away from its opening place, so the centring check below depends on where the window
    // is now.
    window->move(140, 90);
    window->show();
    window->buttons().button("settings")->click();
    gui::SettingsEditor* first = window->open_settings_editor();
    gui::SettingsEditor* second = window->open_settings_editor();

    EXPECT_NE(first, second);
    // The editors are direct children of the main window, as are some of its ordinary widgets, so
    // the count below filters by isWindow() and title. The gear's click and the two calls make
    // three.
    const QList<QWidget*> children = window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](QWidget* child) { return child->isWindow() && child->windowTitle() == "設定"; }),
              3);
    EXPECT_TRUE(first->isWindow());
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(first->windowTitle(), "設定");
    EXPECT_EQ(first->size(), QSize(300, 510));
    EXPECT_EQ(first->geometry().center(), window->geometry().center());
    EXPECT_EQ(first->ratio_entry().size(), QSize(300, 30));
    EXPECT_EQ(first->ratio_unit().text(), "%");
    // isVisible() is true only when the parents are shown too, so this also proves that opening an
    // editor shows it.
    EXPECT_TRUE(first->ratio_unit().isVisible());
}

TEST_F(SettingsEditor, OffersTheSixFontsInBothMenusAndStartsAtTheStoresValues)
{
    auto window = make_window();
    gui::SettingsEditor* editor = window->open_settings_editor();
    const QStringList offered({"Times New Roman", "新細明體", "標楷體", "微軟正黑體", "Calibri", "Arial"});
    for (QComboBox* menu : {&editor->latin_menu(), &editor->cjk_menu()}) {
        QStringList fonts;
        for (int index = 0; index < menu->count(); ++index)
            fonts << menu->itemText(index);
        // The lists are compared whole, so the order of the fonts counts as well as their names.
        EXPECT_EQ(fonts, offered);
    }
    EXPECT_EQ(editor->latin_menu().currentText(), "Calibri");
    EXPECT_EQ(editor->cjk_menu().currentText(), "標楷體");
    EXPECT_EQ(editor->ratio_entry().placeholderText(), "100");
    EXPECT_EQ(editor->parallel_menu().currentText(), "1");
    EXPECT_FALSE(editor->reuse_switch().isChecked());
    EXPECT_EQ(editor->reuse_switch().text(), "沿用已下載資料");
}

TEST_F(SettingsEditor, ConfirmWritesEverySettingClosesAndTellsTheLogWhatWasSet)
{
    auto window = make_window();
    // Confirming closes and deletes the editor, so a plain pointer would dangle at the check
    // below.
    QPointer<gui::SettingsEditor> editor = window->open_settings_editor();
    editor->ratio_entry().setText("120");
    editor->cjk_menu().setCurrentText("新細明體");
    editor->latin_menu().setCurrentText("Times New Roman");
    editor->parallel_menu().setCurrentText("3");
    editor->reuse_switch().click();
    EXPECT_TRUE(editor->confirm());
    // Deletion by deleteLater() waits for an event loop, which the test does not run; this
    // delivers it at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(editor.isNull()) << "the editor stays open after 確認";
    // The whole log is compared, so a confirmation writes one line, with the ratio as a percentage
    // rather than as the stored 1.2.
    EXPECT_EQ(window->text_box().plain_text(),
              "已設定：英文字體 Times New Roman，中文字體 新細明體，文字大小比例 120%，同時下載數 3，沿用已下載資料：開\n");
    window->start_job();
    const channel::Record record = take_record();
    EXPECT_EQ(record.at("同時下載數"), channel::Scalar(std::int64_t{3}));
    EXPECT_EQ(record.at("沿用已下載資料"), channel::Scalar(true));
    EXPECT_EQ(record.at("文字大小比例"), channel::Scalar(1.2));
    EXPECT_EQ(record.at("中文文字字體"), channel::Scalar(std::string("新細明體")));
    EXPECT_EQ(record.at("英文文字字體"), channel::Scalar(std::string("Times New Roman")));

    // Confirming without typing keeps the ratio the placeholder shows.
    gui::SettingsEditor* reopened = window->open_settings_editor();
    EXPECT_EQ(reopened->ratio_entry().placeholderText(), "120");
    EXPECT_EQ(reopened->cjk_menu().currentText(), "新細明體");
    // Reuse lasts as long as the window does; it is a restart that drops it.
    EXPECT_TRUE(reopened->reuse_switch().isChecked());
    EXPECT_TRUE(reopened->confirm());
    EXPECT_EQ(window->settings().parameters.at("文字大小比例"), channel::Scalar(1.2));
}

TEST_F(SettingsEditor, TheReportFolderRowShowsTheInstallRootUntilAFolderIsPickedAndGoesBackToIt)
{
    // The name holds a space and Chinese characters, so the path must survive the conversions
    // between Qt text, UTF-8 and the file system.
    const std::filesystem::path picked = temp / u8"報告 資料夾";
    std::filesystem::create_directories(picked);
    const QString picked_text = tessivar::path_qstring(picked);
    auto window = make_window();
    gui::SettingsEditor* editor = window->open_settings_editor();
    EXPECT_EQ(editor->report_folder_text().text(), "安裝資料夾（預設）");
    EXPECT_EQ(editor->report_folder_text().toolTip(), tessivar::path_qstring(root));
    EXPECT_EQ(editor->buttons().button("pick_report_folder")->text(), "選擇…");
    EXPECT_EQ(editor->buttons().button("pick_report_folder")->toolTip(), "選擇報告資料夾");
    EXPECT_EQ(editor->buttons().button("default_report_folder")->text(), "預設");
    EXPECT_EQ(editor->buttons().button("default_report_folder")->toolTip(), "改回安裝資料夾");

    // One answer is queued for two clicks in this test; the second click finds none left and acts
    // as a cancelled dialog.
    desktop.folder_answers = {tessivar::utf8_of(picked)};
    editor->buttons().button("pick_report_folder")->click();
    EXPECT_EQ(editor->report_folder_text().toolTip(), picked_text);
    EXPECT_TRUE(editor->confirm());
    window->start_job();
    EXPECT_EQ(take_record().at("報告資料夾"), channel::Scalar(tessivar::utf8_of(picked)));

    // A picker cancelled keeps the folder, and opens where it is.
    editor = window->open_settings_editor();
    EXPECT_EQ(editor->report_folder_text().toolTip(), picked_text);
    editor->buttons().button("pick_report_folder")->click();
    EXPECT_EQ(editor->report_folder_text().toolTip(), picked_text);
    // The cancelled request is recorded too. The first dialog opened in the install root, the
    // second in the folder confirmed in between.
    const std::vector<gui::FolderDialogRequest> requests{{.title = "選擇報告資料夾", .start_folder = root},
                                                         {.title = "選擇報告資料夾", .start_folder = picked}};
    EXPECT_EQ(desktop.folder_requests, requests);

    editor->buttons().button("default_report_folder")->click();
    EXPECT_EQ(editor->report_folder_text().text(), "安裝資料夾（預設）");
    EXPECT_TRUE(editor->confirm());
    window->start_job();
    EXPECT_EQ(take_record().find("報告資料夾"), nullptr) << "the install root is sent as no folder";
}

TEST_F(SettingsEditor, ARatioOutside25To1000IsRefusedInTheEditorAndChangesNothing)
{
    // 24 and 1001 lie one outside the limits, 25 and 1000.
    for (const char* typed : {"24", "1001", "abc", "-100"}) {
        SCOPED_TRACE(typed);
        auto window = make_window();
        // A copy taken before the editor opens, to compare with after the refusal.
        const channel::Record before = window->settings().parameters;
        QPointer<gui::SettingsEditor> editor = window->open_settings_editor();
        editor->ratio_entry().setText(typed);
        // A valid change beside the refused ratio: confirming writes all or nothing, so this font
        // must not reach the settings either.
        editor->latin_menu().setCurrentText("Arial");

        EXPECT_FALSE(editor->confirm());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        ASSERT_FALSE(editor.isNull()) << "the editor closed on a refused ratio";
        EXPECT_EQ(editor->message().text(), "須為 25 到 1000 之間的數字，比例未變更");
        EXPECT_EQ(window->settings().parameters.fields(), before.fields());
        EXPECT_EQ(window->text_box().plain_text(), "");
    }
}

}  // namespace
