// The widget toolkit on its own: grid placement, the entry table, the button
// set, the tagged text box, the switch and the logging of handler errors.
#include "window_fixture.hpp"

#include <toolkit/widgets/grid.hpp>
#include <toolkit/widgets/handler_error.hpp>
#include <toolkit/widgets/qt_text.hpp>
#include <toolkit/widgets/set_button.hpp>
#include <toolkit/widgets/set_table.hpp>
#include <toolkit/widgets/text_box.hpp>
#include <toolkit/widgets/toggle_switch.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <QGridLayout>
#include <QLayout>

#include <functional>
#include <stdexcept>
#include <string>

namespace {


struct StickyCase {
    const char* name;
    const char* sticky;
    QRect expected;
};

// A 200 × 100 cell; the placed widget asks for 40 × 20, with padx (10, 20) and pady (5, 15),
// so it may use x 10 to 180 and y 5 to 85.
const StickyCase sticky_cases[] = {
    {"none centres", "", QRect(75, 35, 40, 20)},
    {"nw clings to the top left", "nw", QRect(10, 5, 40, 20)},
    {"se clings to the bottom right", "se", QRect(140, 65, 40, 20)},
    {"w is centred vertically", "w", QRect(10, 35, 40, 20)},
    {"ew fills across", "ew", QRect(10, 35, 170, 20)},
    {"nsew fills the cell", "nsew", QRect(10, 5, 170, 80)},
};

TEST(Grid, PlacesAWidgetInItsCellAsItsPaddingAndStickySidesSay)
{
    for (const StickyCase& row : sticky_cases) {
        SCOPED_TRACE(row.name);
        QWidget parent;
        auto* cell_filler = new QWidget(&parent);
        cell_filler->setFixedSize(200, 100);
        tessivar::grid(cell_filler, &parent, {.sticky = "nw"});
        auto* placed = new QWidget(&parent);
        placed->setMinimumSize(40, 20);
        tessivar::grid(placed, &parent, {.padx = {10, 20}, .pady = {5, 15}, .sticky = row.sticky});
        parent.layout()->activate();
        EXPECT_EQ(placed->geometry(), row.expected);
    }
}

TEST(Grid, RefusesASideThatIsNotACompassLetter)
{
    QWidget parent;
    auto* placed = new QWidget(&parent);
    EXPECT_THROW(tessivar::grid(placed, &parent, {.sticky = "nx"}), std::invalid_argument);
}

TEST(Set_Table, KeepsNamedEntriesOneBelowTheOther)
{
    QWidget frame;
    tessivar::Set_Table table(&frame);
    table.add_entry_name("first");
    table.add_entry_name("second");
    frame.layout()->activate();

    EXPECT_EQ(table.entry("first")->placeholderText(), "first");
    EXPECT_GT(table.entry("second")->y(), table.entry("first")->geometry().bottom());

    table.set("first", "路徑/一.docx");
    table.set("second", "two");
    EXPECT_EQ(table.get("first"), "路徑/一.docx");
    table.set("first", "replaced");
    EXPECT_EQ(table.get("first"), "replaced");

    table.delete_all();
    EXPECT_EQ(table.get("first"), "");
    EXPECT_EQ(table.get("second"), "");
}

TEST(Set_Table, NamesAnUnknownOrRepeatedEntryInItsError)
{
    QWidget frame;
    tessivar::Set_Table table(&frame);
    table.add_entry_name("known");
    EXPECT_THROW(table.add_entry_name("known"), std::invalid_argument);
    try {
        table.get("unknown");
        FAIL() << "no error for an unknown entry";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("\"unknown\""), std::string::npos) << error.what();
    }
}

TEST(Set_Button, ShowsItsIconAtTheAskedSizeAndRunsItsEventOnAPress)
{
    QWidget parent;
    tessivar::Set_Button buttons;
    int presses = 0;
    buttons.add_button(&parent, {.button_name = "folder",
                                 .text = "Open",
                                 .image_path = std::filesystem::path(u8"" PARVENDO_ICON_FOLDER) / u8"資料夾.png",
                                 .size = {25, 25},
                                 .button_event = [&presses] { ++presses; }});

    QPushButton* button = buttons.button("folder");
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->iconSize(), QSize(25, 25));
    button->click();
    EXPECT_EQ(presses, 1);

    EXPECT_EQ(buttons.cget("folder", "text"), "Open");
    buttons.configure("folder", "輸出中.");
    EXPECT_EQ(buttons.cget("folder", "text"), "輸出中.");
    EXPECT_EQ(buttons.cget("folder", "state"), "normal");
}

TEST(Set_Button, GoesToItsPlaceOnTheParentsGrid)
{
    QWidget parent;
    tessivar::Set_Button buttons;
    QPushButton* button =
        buttons.add_button(&parent, {.button_name = "placed", .place = {.row = 1, .column = 2, .column_span = 2}});

    auto* layout = qobject_cast<QGridLayout*>(parent.layout());
    ASSERT_NE(layout, nullptr);
    ASSERT_EQ(layout->count(), 1);
    ASSERT_GE(layout->itemAt(0)->layout()->indexOf(button), 0) << "the button sits in its own cell layout";
    int row = 0, column = 0, row_span = 0, column_span = 0;
    layout->getItemPosition(0, &row, &column, &row_span, &column_span);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row_span, 1);
    EXPECT_EQ(column_span, 2);
}

TEST(Set_Button, LogsAnErrorEscapingItsEventUnderTheButtonsName)
{
    QWidget parent;
    tessivar::Set_Button buttons;
    buttons.add_button(&parent, {.button_name = "job", .button_event = [] { throw std::runtime_error("no list"); }});

    testing::internal::CaptureStderr();
    buttons.button("job")->click();
    const std::string report = testing::internal::GetCapturedStderr();

    EXPECT_EQ(report, "error in the command of button \"job\": no list\n");
}

TEST(Set_Button, WithAMissingIconFileMakesTheButtonWithoutIconAndSaysSo)
{
    QWidget parent;
    tessivar::Set_Button buttons;
    const std::filesystem::path missing = std::filesystem::path(u8"" PARVENDO_ICON_FOLDER) / u8"沒有這個.png";

    testing::internal::CaptureStdout();
    buttons.add_button(&parent, {.button_name = "missing", .image_path = missing, .size = {20, 20}});
    const std::string diagnostic = testing::internal::GetCapturedStdout();

    EXPECT_TRUE(buttons.button("missing")->icon().isNull());
    EXPECT_NE(diagnostic.find(tessivar::utf8_of(missing)), std::string::npos) << diagnostic;
}

TEST(Set_Button, RefusesUnknownButtonsOptionsAndRepeatedNames)
{
    QWidget parent;
    tessivar::Set_Button buttons;
    buttons.add_button(&parent, {.button_name = "job", .text = "go"});
    EXPECT_THROW(buttons.add_button(&parent, {.button_name = "job"}), std::invalid_argument);
    EXPECT_THROW(buttons.cget("other", "text"), std::out_of_range);
    EXPECT_THROW(buttons.cget("job", "colour"), std::invalid_argument);
    EXPECT_THROW(buttons.configure("other", "x"), std::out_of_range);
    EXPECT_THROW(buttons.add_button(&parent, {.button_name = "bad", .fg_color = "not a colour"}),
                 std::invalid_argument);
}

TEST(Text_Box, ColoursTaggedTextAlsoWhenTheTagIsConfiguredAfterwards)
{
    tessivar::Text_Box box(nullptr);
    box.insert_end("plain\n");
    box.insert_end("warned\n", "warning");
    box.tag_config("warning", QColor("red"));
    box.insert_end("warned again", "warning");
    box.insert_end("\nplain again");

    EXPECT_EQ(box.text(), "plain\nwarned\nwarned again\nplain again");
    const int warned = static_cast<int>(QString("plain\n").size());
    const int warned_again = static_cast<int>(QString("plain\nwarned\n").size());
    const int plain_again = static_cast<int>(QString("plain\nwarned\nwarned again\n").size());
    EXPECT_NE(box.foreground_at(0), QColor("red"));
    EXPECT_EQ(box.foreground_at(warned), QColor("red"));
    EXPECT_EQ(box.foreground_at(warned_again), QColor("red"));
    EXPECT_NE(box.foreground_at(plain_again), QColor("red"));

    box.delete_all();
    EXPECT_EQ(box.text(), "");
}

TEST(Toggle_Switch, RunsItsCommandOnEveryToggleAndKeepsAnErrorInside)
{
    tessivar::Toggle_Switch toggle("switch", nullptr);
    int calls = 0;
    toggle.set_command([&calls] {
        if (++calls == 2)
            throw std::runtime_error("command failed");
    });
    toggle.click();
    EXPECT_TRUE(toggle.isChecked());
    testing::internal::CaptureStderr();
    toggle.click();
    const std::string report = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(calls, 2);
    EXPECT_NE(report.find("error in the command of the switch \"switch\": command failed\n"), std::string::npos)
        << report;
}

struct EscapingCase {
    const char* name;
    std::function<void()> handler;
    const char* told;  // what the log tells besides the handler's name; nullptr for no log at all
};

const EscapingCase escaping_cases[] = {
    {"a standard error gives its text", [] { throw std::runtime_error("no list"); }, "no list"},
    {"anything else is an unknown error", [] { throw 42; }, "unknown error"},
    {"a handler that returns logs nothing", [] {}, nullptr},
};

TEST(HandlerError, LogsWhatEscapesAHandlerUnderItsNameAndLetsNothingOut)
{
    for (const EscapingCase& row : escaping_cases) {
        SCOPED_TRACE(row.name);
        const std::function<void()> guarded = tessivar::logging_errors(row.handler, "poll_engine");
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(guarded());
        const std::string log = testing::internal::GetCapturedStderr();
        if (row.told == nullptr) {
            EXPECT_EQ(log, "");
        } else {
            EXPECT_NE(log.find("poll_engine"), std::string::npos) << log;
            EXPECT_NE(log.find(row.told), std::string::npos) << log;
        }
    }
}

}  // namespace
