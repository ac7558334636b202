// The icon buttons: the two path pickers, clearing the entries, the folder
// shortcut, driven through the buttons themselves.
#include "window_fixture.hpp"

#include <toolkit/widgets/qt_text.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

class PathPickers : public gui_test::WindowTest {};

// Each answer stands for one click on the button, in order; an empty answer is a cancelled dialog.
struct PickerCase {
    const char* name;
    const char* button;
    const char* entry;
    const char* text_before;
    std::vector<std::string> answers;
    const char* text_after;
};

const PickerCase picker_cases[] = {
    {"template picked", "pick_template", "範本檔案路徑", "", {"/home/user/報告範本.docx"}, "/home/user/報告範本.docx"},
    {"list picked", "pick_list", "專利檔案路徑", "", {"/home/user/公開號.xlsx"}, "/home/user/公開號.xlsx"},
    {"cancelled on an empty entry", "pick_template", "範本檔案路徑", "", {""}, ""},
    {"cancelled on a filled entry", "pick_list", "專利檔案路徑", "/kept.xlsx", {""}, "/kept.xlsx"},
    {"picked twice", "pick_list", "專利檔案路徑", "", {"/first.xlsx", "/second.xlsx"}, "/second.xlsx"},
};

TEST_F(PathPickers, PutTheChosenFileIntoTheirEntryAndKeepItWhenCancelled)
{
    for (const PickerCase& row : picker_cases) {
        SCOPED_TRACE(row.name);
        // Drops the requests recorded by the row before, which would otherwise add to the count
        // checked below.
        desktop = {};
        desktop.dialog_answers.assign(row.answers.begin(), row.answers.end());
        auto window = make_window();
        window->path_entries().set_text(row.entry, row.text_before);

        for (std::size_t press = 0; press < row.answers.size(); ++press)
            window->buttons().button(row.button)->click();

        EXPECT_EQ(window->path_entries().text(row.entry), row.text_after);
        // A cancelled dialog must still have been opened. Without this count, a button that did
        // nothing would pass the cancelled rows, whose text stays as it was.
        ASSERT_EQ(desktop.dialog_requests.size(), row.answers.size());
        for (const gui::FileDialogRequest& request : desktop.dialog_requests)
            EXPECT_EQ(request.title, "選擇檔案");
    }
}

// One click on a picker and the folder its dialog must start in, given the entry's text and at
// most one earlier pick.
struct StartFolderCase {
    const char* name;
    const char* button;
    const char* entry_text;     // under the temporary folder; "" leaves the entry empty
    const char* earlier_button;  // the picker that picked before; "" for none
    const char* earlier_pick;    // what it picked, under the temporary folder
    const char* expected;       // under the temporary folder; "" for the install root
};

const StartFolderCase start_folder_cases[] = {
    {"nothing to go by: the install root", "pick_template", "", "", "", ""},
    {"the folder of the entry's path", "pick_template", "報告/範本.docx", "", "", "報告"},
    {"an entry whose folder is gone: the install root", "pick_list", "不存在/清單.xlsx", "", "", ""},
    {"an empty entry after its own pick: its last pick's folder", "pick_list", "", "pick_list", "清單/a.xlsx",
     "清單"},
    {"an empty entry after the other picker's pick: the install root", "pick_template", "", "pick_list",
     "清單/a.xlsx", ""},
    {"the entry's folder before the last pick's", "pick_list", "報告/b.xlsx", "pick_list", "清單/a.xlsx", "報告"},
    {"an entry whose folder is gone after its own pick: its last pick's folder", "pick_template", "不存在/x.docx",
     "pick_template", "清單/a.docx", "清單"},
};

TEST_F(PathPickers, OfferTheirKindOfFileFirstAndStartInTheFolderTheUserWorksIn)
{
    // Only these two folders are made, so paths under 不存在 stand for a folder that is gone. The
    // files named in the rows are never created: the folder alone decides.
    std::filesystem::create_directories(temp / u8"報告");
    std::filesystem::create_directories(temp / u8"清單");
    const auto under_temp = [this](const char* relative) { return temp / tessivar::path_from_utf8(relative); };
    for (const StartFolderCase& row : start_folder_cases) {
        SCOPED_TRACE(row.name);
        desktop = {};
        auto window = make_window();
        // The earlier pick goes through the button, so the window learns of it as it would from a
        // user.
        if (*row.earlier_button != '\0') {
            desktop.dialog_answers = {tessivar::utf8_of(under_temp(row.earlier_pick))};
            window->buttons().button(row.earlier_button)->click();
        }
        // A std::string, because comparing two const char* with == would compare addresses and not
        // text.
        const std::string button = row.button;
        const char* entry = button == "pick_template" ? "範本檔案路徑" : "專利檔案路徑";
        // Must follow the earlier pick, which wrote its path into its own entry. Setting "" here
        // removes that path, so in the row expecting 清單 only the remembered pick can lead there.
        window->path_entries().set_text(entry,
                                        *row.entry_text != '\0' ? tessivar::utf8_of(under_temp(row.entry_text)) : "");

        window->buttons().button(row.button)->click();

        ASSERT_FALSE(desktop.dialog_requests.empty());
        // Rows with an earlier pick have recorded two requests; the last one belongs to the click
        // under test.
        const gui::FileDialogRequest& request = desktop.dialog_requests.back();
        // An empty expected has to be mapped to root by hand, as under_temp("") would give the
        // temporary folder.
        EXPECT_EQ(request.start_folder, *row.expected != '\0' ? under_temp(row.expected) : root);
        // The order matters: the picker's own kind of file comes first, all files second.
        const std::vector<std::string> filters = button == "pick_template"
                                                     ? std::vector<std::string>{"Word 文件 (*.docx)", "所有檔案 (*)"}
                                                     : std::vector<std::string>{"Excel 活頁簿 (*.xlsx)", "所有檔案 (*)"};
        EXPECT_EQ(request.filters, filters);
    }
}

TEST_F(PathPickers, EveryIconButtonSaysWhatItDoes)
{
    const std::pair<const char*, const char*> tips[] = {
        {"install_folder", "開啟安裝資料夾"}, {"pick_template", "選擇範本檔案"}, {"pick_list", "選擇專利清單"},
        {"clear_paths", "清除路徑"},         {"settings", "設定"},
    };
    auto window = make_window();
    for (const auto& [button, tip] : tips) {
        SCOPED_TRACE(button);
        EXPECT_EQ(window->buttons().button(button)->toolTip(), QString(tip));
    }
}

TEST_F(PathPickers, PickedPathsGoIntoTheNextRecordAndClearingEmptiesThem)
{
    // Handed out in order, so the template has to be picked before the list.
    desktop.dialog_answers = {"/t.docx", "/l.xlsx"};
    auto window = make_window();
    window->pick_template();
    window->pick_list();
    window->start_job();
    channel::Record picked = take_record();
    EXPECT_EQ(picked.at("範本檔案路徑"), channel::Scalar(std::string("/t.docx")));
    EXPECT_EQ(picked.at("專利檔案路徑"), channel::Scalar(std::string("/l.xlsx")));

    window->buttons().button("clear_paths")->click();
    EXPECT_EQ(window->path_entries().text("範本檔案路徑"), "");
    EXPECT_EQ(window->path_entries().text("專利檔案路徑"), "");
    // Clearing entries that are already empty must be harmless, and a job must still start
    // afterwards.
    window->buttons().button("clear_paths")->click();
    window->start_job();
    channel::Record cleared = take_record();
    // A cleared path travels as an empty string; the field itself stays in the record, or at would
    // fail.
    EXPECT_EQ(cleared.at("範本檔案路徑"), channel::Scalar(std::string()));
    EXPECT_EQ(cleared.at("專利檔案路徑"), channel::Scalar(std::string()));
}

TEST_F(PathPickers, TheFolderIconStartsTheFileManagerOnTheInstallRoot)
{
    auto window = make_window();
    window->buttons().button("install_folder")->click();

    ASSERT_EQ(desktop.started.size(), 1u);
    EXPECT_EQ(desktop.started[0].first, gui_test::file_manager);
    // make_preferred changes the path in place, hence the named copy. It turns the separators into
    // the platform's own, the form the file manager's argument must have. The folder is the parent
    // of root, not root itself.
    std::filesystem::path expected = root.parent_path();
    EXPECT_EQ(desktop.started[0].second, std::vector<std::string>{tessivar::utf8_of(expected.make_preferred())});
}

TEST_F(PathPickers, AFailingHandlerIsLoggedAndTheWindowGoesOn)
{
    // Only the start of a program is replaced; the other services stay the fixture's. The window
    // is built directly because it has to receive this altered set.
    gui::WindowServices failing = services();
    failing.start_detached = [](const std::string&, const std::vector<std::string>&) {
        throw std::runtime_error("cannot start the file manager");
    };
    gui::MainWindow window(queues, events, failing);
    window.path_entries().set_text("範本檔案路徑", "kept");

    // The capture spans the click alone, and GetCapturedStderr both ends it and returns the text.
    testing::internal::CaptureStderr();
    window.buttons().button("install_folder")->click();
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_NE(log.find("cannot start the file manager"), std::string::npos) << log;
    // The exception must not escape the click or disturb the window's state: the entry keeps its
    // text.
    EXPECT_EQ(window.path_entries().text("範本檔案路徑"), "kept");
    // The user sees the failure too, as one line with the folder and the exception's own text.
    // Here the folder keeps its separators as they are, without make_preferred.
    EXPECT_EQ(window.text_box().plain_text(),
              "無法開啟「" + tessivar::utf8_of(root.parent_path()) + "」：cannot start the file manager\n");
}

}  // namespace
