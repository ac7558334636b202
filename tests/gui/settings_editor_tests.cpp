// The settings editor: its window, its menus, and what "確認" writes into the store.
#include "window_fixture.hpp"

#include <gui/settings_editor.hpp>

#include <QStringList>

#include <algorithm>
#include <string>

namespace {

struct RatioCase {
    const char* name;
    const char* typed;
    channel::Scalar expected;
};

const RatioCase ratio_cases[] = {
    {"a percentage", "120", 1.2},
    {"a fraction of a percent", "87.5", 0.875},
    {"spaces around", " 80 ", 0.8},
    {"empty resets to 1", "", 1.0},
    {"not a number resets to 1", "abc", 1.0},
    {"a number with trailing text resets to 1", "12x", 1.0},
    {"full-width digits as an input method types them", "１２０．５", 1.205},
    {"infinity resets to 1", "inf", 1.0},
    {"not-a-number resets to 1", "nan", 1.0},
    {"zero, which would leave the text no size, resets to 1", "0", 1.0},
    {"a negative size resets to 1", "-50", 1.0},
    {"the smallest size", "25", 0.25},
    {"the largest size", "1000", 10.0},
    {"below the smallest size resets to 1", "24.9", 1.0},
    {"past the largest size resets to 1", "1001", 1.0},
    {"a size the heading cannot be laid out with resets to 1", "1e308", 1.0},
};

TEST(RatioFromText, DividesTheNumberBy100OrFallsBackTo1)
{
    for (const RatioCase& row : ratio_cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(gui::ratio_from_text(row.typed), row.expected);
    }
}

class SettingsEditor : public gui_test::WindowTest {};

TEST_F(SettingsEditor, OpensANewWindowAboveTheOthersAtEveryPressOfTheGear)
{
    auto window = make_window();
    window->set_button().button("settings")->click();
    gui::Settings_Editor* first = window->open_settings_editor();
    gui::Settings_Editor* second = window->open_settings_editor();

    EXPECT_NE(first, second);
    const QList<QWidget*> children = window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    EXPECT_EQ(std::count_if(children.begin(), children.end(),
                            [](QWidget* child) { return child->isWindow() && child->windowTitle() == "設定"; }),
              3);
    EXPECT_TRUE(first->isWindow());
    EXPECT_TRUE(first->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(first->windowTitle(), "設定");
    EXPECT_EQ(first->size(), QSize(300, 400));
    EXPECT_EQ(first->ratio_entry().size(), QSize(300, 30));
}

TEST_F(SettingsEditor, OffersTheFiveFontsAndStartsAtTheStoresValues)
{
    auto window = make_window();
    gui::Settings_Editor* editor = window->open_settings_editor();
    QStringList fonts;
    for (int index = 0; index < editor->latin_menu().count(); ++index)
        fonts << editor->latin_menu().itemText(index);
    EXPECT_EQ(fonts, QStringList({"微軟正黑體", "標楷體", "Calibri", "新細明體", "Brush Script MT"}));
    EXPECT_EQ(editor->cjk_menu().count(), 5);
    EXPECT_EQ(editor->latin_menu().currentText(), "Calibri");
    EXPECT_EQ(editor->cjk_menu().currentText(), "標楷體");
    EXPECT_EQ(editor->ratio_entry().placeholderText(), "100");
}

TEST_F(SettingsEditor, ConfirmWritesTheRatioAndBothFontsAndTheNextJobCarriesThem)
{
    auto window = make_window();
    gui::Settings_Editor* editor = window->open_settings_editor();
    editor->ratio_entry().setText("120");
    editor->cjk_menu().setCurrentText("新細明體");
    editor->latin_menu().setCurrentText("Brush Script MT");
    editor->parallel_menu().setCurrentText("3");
    editor->confirm();

    window->button_event_001();
    const channel::Record record = take_record();
    EXPECT_EQ(record.at("同時下載數"), channel::Scalar(std::int64_t{3}));
    EXPECT_EQ(record.at("文字大小比例"), channel::Scalar(1.2));
    EXPECT_EQ(record.at("中文文字字體"), channel::Scalar(std::string("新細明體")));
    EXPECT_EQ(record.at("英文文字字體"), channel::Scalar(std::string("Brush Script MT")));

    gui::Settings_Editor* reopened = window->open_settings_editor();
    EXPECT_EQ(reopened->ratio_entry().placeholderText(), "120");
    EXPECT_EQ(reopened->cjk_menu().currentText(), "新細明體");

    reopened->confirm();
    EXPECT_EQ(window->PP().parameters.at("文字大小比例"), channel::Scalar(1.0));
}

}  // namespace
