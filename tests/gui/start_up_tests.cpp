// Start-up: the install root, the sample list, the settings store and the
// window's shape, as a fresh start of the GUI leaves them.
#include "window_fixture.hpp"

#include <support/files.hpp>
#include <toolkit/widgets/appearance.hpp>

#include <QFontDatabase>
#include <QLayout>

#include <fstream>
#include <string>

namespace {

using support::read_file;

// Each test sets up the disk as a start would find it, makes a window through the fixture, and
// then checks what construction left behind: files in the install root, printed diagnostics,
// settings, sizes and fonts. The root does not exist until the first window is made. Anything that
// is to influence a start, or to capture its output, must therefore be in place before
// make_window() is called.
class StartUp : public gui_test::WindowTest {};

TEST_F(StartUp, AFreshStartMakesTheRootAndCopiesTheSampleList)
{
    ASSERT_FALSE(std::filesystem::exists(root));
    auto window = make_window();
    EXPECT_TRUE(std::filesystem::is_directory(root));
    EXPECT_EQ(read_file(root / u8"檢索專利公開號.xlsx"), sample_list_text);
}

TEST_F(StartUp, ASecondStartKeepsTheListTheUserEdited)
{
    // The returned window is not kept, so it is destroyed at the end of this statement and the
    // first start is over before the list is edited.
    make_window();
    std::ofstream(root / u8"檢索專利公開號.xlsx", std::ios::binary) << "edited by the user";
    auto window = make_window();
    EXPECT_EQ(read_file(root / u8"檢索專利公開號.xlsx"), "edited by the user");
}

TEST_F(StartUp, WithoutTheResourceFolderTheWindowOpensAndTellsWhyTheListIsMissing)
{
    std::filesystem::remove_all(resources);
    // The diagnostics are printed while the window is being made, so the capture has to start
    // first.
    testing::internal::CaptureStdout();
    auto window = make_window();
    const std::string diagnostics = testing::internal::GetCapturedStdout();

    EXPECT_NE(diagnostics.find("檢索專利公開號.xlsx"), std::string::npos) << diagnostics;
    EXPECT_FALSE(std::filesystem::exists(root / u8"檢索專利公開號.xlsx"));
    EXPECT_NE(diagnostics.find("logo.ico"), std::string::npos) << diagnostics;
    EXPECT_NE(diagnostics.find("logo.png"), std::string::npos) << diagnostics;
    EXPECT_TRUE(window->windowIcon().isNull());
}

TEST_F(StartUp, TheSwitchStartsOnAndTheStoreHoldsTheDefaults)
{
    auto window = make_window();
    EXPECT_TRUE(window->output_switch().isChecked());
    // Written out by hand instead of taken from gui::Parameters, so a changed default shows up
    // here. The switch's key in the settings is longer than the one a job's record uses.
    const channel::Record expected_store = [] {
        channel::Record store;
        store.set("文字大小比例", 1.0);
        store.set("中文文字字體", std::string("標楷體"));
        store.set("英文文字字體", std::string("Calibri"));
        store.set("輸出專利說明書PDF檔案", true);
        store.set("同時下載數", std::int64_t{1});
        store.set("沿用已下載資料", false);
        store.set("報告資料夾", std::string());
        return store;
    }();
    EXPECT_EQ(window->settings().parameters.fields(), expected_store.fields());
}

TEST_F(StartUp, TheWindowOpensAtItsContentsSizeItsSmallest)
{
    auto window = make_window();
    window->show();
    // Applies the layout at once, so the sizes below are final without an event loop.
    window->layout()->activate();
    EXPECT_EQ(window->windowTitle(), "Parvendo");
    EXPECT_EQ(window->text_box().size(), QSize(700, 300));
    EXPECT_EQ(window->size(), window->minimumSize());
    EXPECT_GE(window->width(), 700);
    EXPECT_GT(window->height(), 300);
}

TEST_F(StartUp, TheWindowWritesInMicrosoftJhengHeiWhereInstalledElseInACjkFontThatIsPresent)
{
    auto window = make_window();
    const QString family = tessivar::ui_font_family();
    // The expected family depends on the fonts of the machine running the test.
    if (QFontDatabase::families().contains("Microsoft JhengHei"))
        EXPECT_EQ(family, "Microsoft JhengHei");
    else
        EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::TraditionalChinese)) << family.toStdString();
    EXPECT_EQ(QApplication::font().family(), family);
    EXPECT_EQ(window->job_words().font().family(), family);
}

}  // namespace
