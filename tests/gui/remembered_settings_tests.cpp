// What the window remembers from one start to the next: every setting set through the window
// comes back in a window opened on the same store, 沿用已下載資料 excepted; a store that cannot
// be read, or holds values that make no sense, gives their defaults and one line saying so;
// 還原預設值 puts every setting but the path entries back to its default, in the store too.
#include "window_fixture.hpp"

#include <window/settings_editor.hpp>
#include <toolkit/platform/utf8_path.hpp>
#include <toolkit/widgets/qt_text.hpp>

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

using tessivar::utf8_of;

// Each test works a real window through its own controls and then opens another on the same store,
// checking what the second one shows, logs and sends with a job. Two fixture helpers carry most of
// this: one moves the settings off their defaults, the other clicks both pickers to learn where
// they open. The fixture's desktop stands between the window and the file dialogs, handing out
// queued answers and recording requests, so it has to be loaded or cleared before the clicks that
// use it.
constexpr const char* damaged_line = "已記住的設定無法讀取，部分設定已還原為預設值\n";

class RememberedSettings : public gui_test::WindowTest {
protected:
    // Sets every setting the window remembers away from its default through the window's own
    // controls: each picker picks from a folder of its own, then the entries are typed to paths
    // elsewhere, so the pickers' folders and the entries' texts come back apart.
    void change_every_setting(gui::MainWindow& window)
    {
        std::filesystem::create_directories(template_folder);
        std::filesystem::create_directories(list_folder);
        // The answers are used in click order, so the template's path must come first, as its
        // button is clicked first.
        desktop.dialog_answers = {utf8_of(template_folder / u8"a.docx"), utf8_of(list_folder / u8"b.xlsx")};
        window.buttons().button("pick_template")->click();
        window.buttons().button("pick_list")->click();
        // Typing comes after the picks, so the entries end with these texts whatever the picks put
        // there.
        window.path_entries().set_text("範本檔案路徑", typed_template);
        window.path_entries().set_text("專利檔案路徑", typed_list);
        // The switch starts on, so one click leaves it off.
        window.output_switch().click();
        gui::SettingsEditor* editor = window.open_settings_editor();
        editor->latin_menu().setCurrentText("Arial");
        editor->cjk_menu().setCurrentText("微軟正黑體");
        editor->ratio_entry().setText("87.5");
        editor->parallel_menu().setCurrentText("3");
        // Turned on here so that finding it off after a restart proves it was not remembered.
        editor->reuse_switch().click();
        std::filesystem::create_directories(report_folder);
        desktop.folder_answers = {utf8_of(report_folder)};
        editor->buttons().button("pick_report_folder")->click();
        // The ASSERT macros need a function returning void, and a failure here leaves only this
        // helper, not the test that called it.
        ASSERT_TRUE(editor->confirm());
    }

    // The folders the two pickers open in.
    std::pair<std::filesystem::path, std::filesystem::path> picker_start_folders(gui::MainWindow& window)
    {
        // Clears queued answers and earlier requests, so the two clicks below are requests 0 and 1
        // and neither picks a file.
        desktop = {};
        window.buttons().button("pick_template")->click();
        window.buttons().button("pick_list")->click();
        // ASSERT cannot be used in a function that returns a value, so the count is expected here
        // and checked again before the indexing below.
        EXPECT_EQ(desktop.dialog_requests.size(), 2u);
        if (desktop.dialog_requests.size() != 2)
            return {};
        return {desktop.dialog_requests[0].start_folder, desktop.dialog_requests[1].start_folder};
    }

    // These paths are built from the base fixture's temp while the fixture is constructed, so temp
    // must be ready before SetUp runs. Nothing is created on disk here; change_every_setting makes
    // the folders it needs.
    const std::filesystem::path report_folder = temp / u8"報告";
    const std::filesystem::path template_folder = temp / u8"範本";
    const std::filesystem::path list_folder = temp / u8"清單";
    // The typed paths lie in a folder these tests do not create, so an entry's text has to come
    // back without its file existing.
    const std::string typed_template = utf8_of(temp / u8"不存在" / u8"範本.docx");
    const std::string typed_list = utf8_of(temp / u8"不存在" / u8"清單.xlsx");
};

TEST_F(RememberedSettings, EverySettingButReuseComesBackAfterARestart)
{
    {
        // The inner scope destroys the first window before the second one opens, as a real restart
        // would.
        auto window = make_window();
        window->show();
        change_every_setting(*window);
        window->move(120, 80);
        ASSERT_TRUE(window->close());
    }

    auto window = reopen_window();
    window->show();
    // An empty log shows that the store was read without complaint; a damaged one would put
    // damaged_line here.
    EXPECT_EQ(window->text_box().plain_text(), "");
    EXPECT_EQ(window->pos(), QPoint(120, 80));
    EXPECT_EQ(window->path_entries().text("範本檔案路徑"), typed_template);
    EXPECT_EQ(window->path_entries().text("專利檔案路徑"), typed_list);
    EXPECT_FALSE(window->output_switch().isChecked());
    gui::SettingsEditor* editor = window->open_settings_editor();
    EXPECT_EQ(editor->latin_menu().currentText(), "Arial");
    EXPECT_EQ(editor->cjk_menu().currentText(), "微軟正黑體");
    // A stored ratio comes back as the placeholder, as a percentage: 0.875 in the store reads 87.5
    // here.
    EXPECT_EQ(editor->ratio_entry().placeholderText(), "87.5");
    EXPECT_EQ(editor->parallel_menu().currentText(), "3");
    EXPECT_FALSE(editor->reuse_switch().isChecked()) << "沿用已下載資料 was remembered";
    EXPECT_EQ(editor->report_folder_text().toolTip(), tessivar::path_qstring(report_folder));
    // Closed without confirming, so the job below is sent with what the window loaded, not with
    // what an editor wrote back.
    editor->close();

    window->start_job();
    // The whole record is compared, so a surplus field fails as well as a missing one. The reuse
    // setting is off and has no field here, and 87.5 % is sent as 0.875.
    channel::Record expected;
    expected.set("範本檔案路徑", typed_template);
    expected.set("專利檔案路徑", typed_list);
    expected.set("文字大小比例", 0.875);
    expected.set("中文文字字體", std::string("微軟正黑體"));
    expected.set("英文文字字體", std::string("Arial"));
    expected.set("輸出專利說明書", false);
    expected.set("同時下載數", std::int64_t{3});
    expected.set("報告資料夾", utf8_of(report_folder));
    expected.set("檢索編號", std::int64_t{1});
    EXPECT_EQ(take_record().fields(), expected.fields());
    // The pickers open where the files were picked, not in the folders of the typed paths.
    EXPECT_EQ(picker_start_folders(*window), std::make_pair(template_folder, list_folder));
}

TEST_F(RememberedSettings, AWindowLeftOffEveryScreenComesBackOnOne)
{
    {
        auto window = make_window();
        window->show();
        window->move(100000, 100000);
        ASSERT_TRUE(window->close());
    }
    auto window = reopen_window();
    window->show();
    const QRect inside = window->geometry();
    // geometry() leaves out the window's frame, so it is the content area that must lie wholly on
    // the primary screen.
    EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(inside))
        << inside.x() << "," << inside.y() << " " << inside.width() << "x" << inside.height();
    // A position off the screen is corrected silently; it does not count as a damaged store.
    EXPECT_EQ(window->text_box().plain_text(), "");
}

TEST_F(RememberedSettings, RestoringTheDefaultsPutsEverySettingBackAtOnceButThePathEntries)
{
    auto window = make_window();
    change_every_setting(*window);
    // What the editor holds unconfirmed, a refused ratio and its message among it, goes too.
    QPointer<gui::SettingsEditor> editor = window->open_settings_editor();
    editor->latin_menu().setCurrentText("新細明體");
    editor->ratio_entry().setText("abc");
    // The refusal leaves the editor open with its message showing, which gives the restore
    // something to clear.
    EXPECT_FALSE(editor->confirm());

    editor->buttons().button("restore_defaults")->click();
    // No event loop runs in the test, so pending deletions are carried out by hand. Had the
    // restore closed the editor, the QPointer would now be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_FALSE(editor.isNull()) << "the editor closed";
    EXPECT_TRUE(editor->isVisible());
    EXPECT_EQ(editor->buttons().button("restore_defaults")->text(), "還原預設值");
    EXPECT_EQ(editor->buttons().button("restore_defaults")->toolTip(), "所有設定還原為預設值（路徑欄位不變）");
    EXPECT_EQ(editor->latin_menu().currentText(), "Calibri");
    EXPECT_EQ(editor->cjk_menu().currentText(), "標楷體");
    EXPECT_EQ(editor->ratio_entry().text(), "");
    EXPECT_EQ(editor->ratio_entry().placeholderText(), "100");
    EXPECT_EQ(editor->message().text(), "");
    EXPECT_EQ(editor->parallel_menu().currentText(), "1");
    EXPECT_FALSE(editor->reuse_switch().isChecked());
    EXPECT_EQ(editor->report_folder_text().text(), "安裝資料夾（預設）");
    // Only the end is compared, because the confirmation in change_every_setting has already
    // written to this log.
    EXPECT_TRUE(window->text_box().plain_text().ends_with("\n設定已還原為預設值\n")) << window->text_box().plain_text();

    // Stored at once: a window opened now finds the defaults too, and the entries as they were.
    auto reopened = reopen_window();
    // The first window is still open here, so both the live settings and the stored ones are
    // checked against the defaults.
    for (gui::MainWindow* shown : {window.get(), reopened.get()}) {
        EXPECT_EQ(shown->settings().parameters.fields(), gui::Parameters().parameters.fields());
        EXPECT_TRUE(shown->output_switch().isChecked());
        EXPECT_EQ(shown->path_entries().text("範本檔案路徑"), typed_template);
        EXPECT_EQ(shown->path_entries().text("專利檔案路徑"), typed_list);
        // With no remembered folder, both pickers open in the install root.
        EXPECT_EQ(picker_start_folders(*shown), std::make_pair(root, root));
    }
    EXPECT_EQ(reopened->text_box().plain_text(), "");
}

// Bytes no INI file holds.
std::string garbage()
{
    std::string bytes;
    // 7919 leaves 239 modulo 256, so the bytes run 13, 252, 235 and so on. As 239 is odd, each of
    // the 256 values turns up once before the sequence repeats, 16 times over in 4096 bytes, and
    // the content is the same on every run.
    for (int at = 0; at < 4096; ++at)
        bytes += static_cast<char>((at * 7919 + 13) % 256);
    return bytes;
}

// The name labels the failure trace and also names the row's INI file, so it must be unique and
// usable as a file name.
struct DamagedStoreCase {
    const char* name;
    std::string content;
    const char* kept_cjk_font;  // a value that made sense, kept; the default when none
};

// The second row keeps its font although its neighbours are refused, so values are judged one by
// one; its ratio of 0.2 lies under the smallest, 0.25. QSettings reads an unquoted comma as a list
// and the @ forms as other types, so those rows deliver something other than plain text.
const DamagedStoreCase damaged_store_cases[] = {
    {"a file of garbage", garbage(), "標楷體"},
    {"values out of their range", "[General]\n"
                                  "size_ratio=0.2\n"
                                  "parallel=5\n"
                                  "cjk_font=新細明體\n"
                                  "latin_font=\" \"\n"
                                  "list_path=/kept/no.xlsx, /kept/other.xlsx\n",
     "新細明體"},
    {"values of the wrong kind", "[General]\n"
                                 "size_ratio=abc\n"
                                 "parallel=two\n"
                                 "latin_font=\n"
                                 "output_pdf=maybe\n"
                                 "template_path=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x1)\n"
                                 "template_folder=a, b\n"
                                 "report_folder=@ByteArray(x)\n"
                                 "window_geometry=nonsense\n",
     "標楷體"},
    {"a geometry Qt cannot restore", "[General]\n"
                                     "window_geometry=@ByteArray(nonsense)\n",
     "標楷體"},
};

TEST_F(RememberedSettings, AStoreThatCannotBeReadOrMakesNoSenseGivesTheDefaultsAndOneLine)
{
    for (const DamagedStoreCase& row : damaged_store_cases) {
        SCOPED_TRACE(row.name);
        settings_file = temp / u8"設定" / (std::string(row.name) + ".ini");
        std::filesystem::create_directories(settings_file.parent_path());
        // The temporary stream is closed at the end of this statement, so the content is on disk
        // before a window reads it. Binary mode keeps the bytes as given.
        std::ofstream(settings_file, std::ios::binary) << row.content;
        gui::Parameters expected;
        expected.parameters.set("中文文字字體", std::string(row.kept_cjk_font));

        for (const char* start : {"first start", "second start"}) {
            SCOPED_TRACE(start);
            desktop = {};
            // The window lives for one pass of the loop, so the first start is over before the
            // second reads the store.
            auto window = reopen_window();
            EXPECT_EQ(window->settings().parameters.fields(), expected.parameters.fields());
            EXPECT_TRUE(window->output_switch().isChecked());
            EXPECT_EQ(window->path_entries().text("範本檔案路徑"), "");
            EXPECT_EQ(window->path_entries().text("專利檔案路徑"), "");
            EXPECT_EQ(picker_start_folders(*window), std::make_pair(root, root));
            // The store holds the defaults from then on, so only the first start tells.
            EXPECT_EQ(window->text_box().plain_text(), start == std::string("first start") ? damaged_line : "");
        }
    }
}

}  // namespace
