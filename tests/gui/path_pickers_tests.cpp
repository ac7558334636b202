// The icon buttons: the two path pickers, clearing the entries, the folder
// shortcut, driven through the buttons themselves.
#include "window_fixture.hpp"

#include <tessivar/qt_text.hpp>
#include <tessivar/utf8_path.hpp>

#include <stdexcept>
#include <string>

namespace {

class PathPickers : public gui_test::WindowTest {};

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
        desktop = {};
        desktop.dialog_answers.assign(row.answers.begin(), row.answers.end());
        auto window = make_window();
        window->set_table().set(row.entry, row.text_before);

        for (std::size_t press = 0; press < row.answers.size(); ++press)
            window->set_button().button(row.button)->click();

        EXPECT_EQ(window->set_table().get(row.entry), row.text_after);
        EXPECT_EQ(desktop.dialog_titles, std::vector<std::string>(row.answers.size(), "選擇檔案"));
    }
}

TEST_F(PathPickers, PickedPathsGoIntoTheNextRecordAndClearingEmptiesThem)
{
    desktop.dialog_answers = {"/t.docx", "/l.xlsx"};
    auto window = make_window();
    window->button_event_006();
    window->button_event_007();
    window->button_event_001();
    channel::Record picked = take_record();
    EXPECT_EQ(picked.at("範本檔案路徑"), channel::Scalar(std::string("/t.docx")));
    EXPECT_EQ(picked.at("專利檔案路徑"), channel::Scalar(std::string("/l.xlsx")));

    window->set_button().button("clear_paths")->click();
    EXPECT_EQ(window->set_table().get("範本檔案路徑"), "");
    EXPECT_EQ(window->set_table().get("專利檔案路徑"), "");
    window->set_button().button("clear_paths")->click();
    window->button_event_001();
    channel::Record cleared = take_record();
    EXPECT_EQ(cleared.at("範本檔案路徑"), channel::Scalar(std::string()));
    EXPECT_EQ(cleared.at("專利檔案路徑"), channel::Scalar(std::string()));
}

TEST_F(PathPickers, TheFolderIconStartsTheFileManagerOnTheInstallRoot)
{
    auto window = make_window();
    window->set_button().button("install_folder")->click();

    ASSERT_EQ(desktop.started.size(), 1u);
#ifdef _WIN32
    EXPECT_EQ(desktop.started[0].first, "explorer");
#else
    EXPECT_EQ(desktop.started[0].first, "xdg-open");
#endif
    std::filesystem::path expected = root.parent_path();
    EXPECT_EQ(desktop.started[0].second, std::vector<std::string>{tessivar::utf8_of(expected.make_preferred())});
}

TEST_F(PathPickers, AFailingHandlerIsLoggedAndTheWindowGoesOn)
{
    gui::WindowServices failing = services();
    failing.start_detached = [](const std::string&, const std::vector<std::string>&) {
        throw std::runtime_error("cannot start the file manager");
    };
    gui::MainWindow window(queues, events, failing);
    window.set_table().set("範本檔案路徑", "kept");

    testing::internal::CaptureStderr();
    window.set_button().button("install_folder")->click();
    const std::string log = testing::internal::GetCapturedStderr();

    EXPECT_NE(log.find("cannot start the file manager"), std::string::npos) << log;
    EXPECT_EQ(window.set_table().get("範本檔案路徑"), "kept");
}

}  // namespace
