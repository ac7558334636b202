// The widget toolkit on its own: grid placement, the entry table, the button
// set, the text box, the switch and the logging of handler errors.
#include "window_fixture.hpp"

#include <toolkit/widgets/button_set.hpp>
#include <toolkit/widgets/entry_table.hpp>
#include <toolkit/widgets/grid.hpp>
#include <toolkit/widgets/handler_error.hpp>
#include <toolkit/widgets/qt_text.hpp>
#include <toolkit/widgets/text_box.hpp>
#include <toolkit/widgets/toggle_switch.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <QGridLayout>
#include <QLayout>

#include <functional>
#include <stdexcept>
#include <string>

namespace {

// Each widget is built on a bare parent, without the main window, and then checked through its
// public calls and Qt's own view of it. Layouts are activated by hand where positions matter,
// because nothing is shown and no event loop runs. The error tests share one rule: what a handler
// throws ends up on standard error under the handler's name and does not reach the caller. Missing
// icon files are reported on standard output instead, so the two kinds of test capture different
// streams.
struct AlignmentCase {
    const char* name;
    Qt::Alignment alignment;
    QRect expected;
};

// A 200 × 100 cell; the placed widget asks for 40 × 20, with margins 10 left, 5 top,
// 20 right and 15 bottom, so it may use x 10 to 180 and y 5 to 85.
const AlignmentCase alignment_cases[] = {
    {"centred", Qt::AlignCenter, QRect(75, 35, 40, 20)},
    {"top left", Qt::AlignLeft | Qt::AlignTop, QRect(10, 5, 40, 20)},
    {"bottom right", Qt::AlignRight | Qt::AlignBottom, QRect(140, 65, 40, 20)},
    {"left, centred vertically", Qt::AlignLeft | Qt::AlignVCenter, QRect(10, 35, 40, 20)},
    {"only centred vertically fills across", Qt::AlignVCenter, QRect(10, 35, 170, 20)},
    {"no alignment fills the cell", tessivar::fill_cell, QRect(10, 5, 170, 80)},
};

TEST(Grid, PlacesAWidgetInItsCellAsItsMarginsAndAlignmentSay)
{
    for (const AlignmentCase& row : alignment_cases) {
        SCOPED_TRACE(row.name);
        QWidget parent;
        // Shares the default cell with the placed widget and, being of fixed size, stretches that
        // cell to 200 × 100.
        auto* cell_filler = new QWidget(&parent);
        cell_filler->setFixedSize(200, 100);
        tessivar::add_to_grid(&parent, cell_filler, {.alignment = Qt::AlignLeft | Qt::AlignTop});
        auto* placed = new QWidget(&parent);
        // A plain QWidget has no size hint of its own, so the minimum size is what it asks for.
        placed->setMinimumSize(40, 20);
        tessivar::add_to_grid(&parent, placed, {.margins = {10, 5, 20, 15}, .alignment = row.alignment});
        parent.layout()->activate();
        // The margins leave 170 × 80 of the cell. Centred, x is 10 + (170 - 40) / 2 = 75 and y is
        // 5 + (80 - 20) / 2 = 35; at the bottom right they are 180 - 40 = 140 and 85 - 20 = 65. A
        // direction without an alignment flag is filled, which gives the widths of 170.
        EXPECT_EQ(placed->geometry(), row.expected);
    }
}

TEST(Grid, RefusesAParentLaidOutByAnotherKindOfLayout)
{
    QWidget parent;
    // A layout constructed with a parent installs itself there, so the parent already has a layout
    // that is not a grid.
    new QVBoxLayout(&parent);
    auto* placed = new QWidget(&parent);
    EXPECT_THROW(tessivar::add_to_grid(&parent, placed, {}), std::logic_error);
}

TEST(EntryTable, KeepsNamedEntriesOneBelowTheOther)
{
    QWidget frame;
    tessivar::EntryTable table(&frame);
    table.add_entry("first");
    table.add_entry("second");
    // The entries have no positions until the layout has run, and the comparison of their places
    // needs them.
    frame.layout()->activate();

    EXPECT_EQ(table.entry("first")->placeholderText(), "first");
    EXPECT_GT(table.entry("second")->y(), table.entry("first")->geometry().bottom());

    table.set_text("first", "路徑/一.docx");
    table.set_text("second", "two");
    EXPECT_EQ(table.text("first"), "路徑/一.docx");
    table.set_text("first", "replaced");
    EXPECT_EQ(table.text("first"), "replaced");

    table.clear();
    EXPECT_EQ(table.text("first"), "");
    EXPECT_EQ(table.text("second"), "");
}

TEST(EntryTable, NamesAnUnknownOrRepeatedEntryInItsError)
{
    QWidget frame;
    tessivar::EntryTable table(&frame);
    table.add_entry("known");
    EXPECT_THROW(table.add_entry("known"), std::invalid_argument);
    // Written as try and catch because the message is checked too: it must quote the name that was
    // asked for.
    try {
        table.text("unknown");
        FAIL() << "no error for an unknown entry";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("\"unknown\""), std::string::npos) << error.what();
    }
}

TEST(ButtonSet, ShowsItsIconAtTheAskedSizeAndRunsItsHandlerOnAClick)
{
    QWidget parent;
    tessivar::ButtonSet buttons;
    int clicks = 0;
    const std::filesystem::path folder_icon = std::filesystem::path(u8"" PARVENDO_ICON_FOLDER) / u8"資料夾.png";
    QPushButton* added = buttons.add(&parent, {.name = "folder",
                                               .text = "Open",
                                               .icon_file = folder_icon,
                                               .icon_size = {25, 25},
                                               .on_clicked = [&clicks] { ++clicks; }});

    QPushButton* button = buttons.button("folder");
    EXPECT_EQ(button, added);
    EXPECT_FALSE(button->icon().isNull());
    EXPECT_EQ(button->iconSize(), QSize(25, 25));
    // click() runs the handler before it returns, so the count can be read straight away.
    button->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->text(), "Open");
    EXPECT_TRUE(button->isEnabled());
}

TEST(ButtonSet, GoesToItsPlaceOnTheParentsGrid)
{
    QWidget parent;
    tessivar::ButtonSet buttons;
    QPushButton* button = buttons.add(&parent, {.name = "placed", .place = {.row = 1, .column = 2, .column_span = 2}});

    auto* layout = qobject_cast<QGridLayout*>(parent.layout());
    ASSERT_NE(layout, nullptr);
    // The grid holds a nested layout for the cell, not the button itself, so the position is asked
    // of item 0 and the button is looked up inside that item's layout.
    ASSERT_EQ(layout->count(), 1);
    ASSERT_GE(layout->itemAt(0)->layout()->indexOf(button), 0) << "the button sits in its own cell layout";
    int row = 0, column = 0, row_span = 0, column_span = 0;
    layout->getItemPosition(0, &row, &column, &row_span, &column_span);
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row_span, 1);
    EXPECT_EQ(column_span, 2);
}

TEST(ButtonSet, LogsAnErrorEscapingItsHandlerUnderTheButtonsName)
{
    QWidget parent;
    tessivar::ButtonSet buttons;
    buttons.add(&parent, {.name = "job", .on_clicked = [] { throw std::runtime_error("no list"); }});

    testing::internal::CaptureStderr();
    // Qt does not support exceptions passing through its signal delivery, so the button set has to
    // stop them before they leave the handler.
    EXPECT_NO_THROW(buttons.button("job")->click());
    const std::string report = testing::internal::GetCapturedStderr();

    EXPECT_NE(report.find("\"job\""), std::string::npos) << report;
    EXPECT_NE(report.find("no list"), std::string::npos) << report;
}

TEST(ButtonSet, WithAMissingIconFileMakesTheButtonWithoutIconAndSaysSo)
{
    QWidget parent;
    tessivar::ButtonSet buttons;
    const std::filesystem::path missing = std::filesystem::path(u8"" PARVENDO_ICON_FOLDER) / u8"沒有這個.png";

    testing::internal::CaptureStdout();
    buttons.add(&parent, {.name = "missing", .icon_file = missing, .icon_size = {20, 20}});
    const std::string diagnostic = testing::internal::GetCapturedStdout();

    // The missing file costs the button its icon, not its existence: it can still be looked up by
    // name.
    EXPECT_TRUE(buttons.button("missing")->icon().isNull());
    EXPECT_NE(diagnostic.find(tessivar::utf8_of(missing)), std::string::npos) << diagnostic;
}

TEST(ButtonSet, RefusesUnknownButtonsRepeatedNamesAndAFillThatIsNoColour)
{
    QWidget parent;
    tessivar::ButtonSet buttons;
    buttons.add(&parent, {.name = "job", .text = "go"});
    EXPECT_THROW(buttons.add(&parent, {.name = "job"}), std::invalid_argument);
    EXPECT_THROW(buttons.button("other"), std::out_of_range);
    // QColor makes an invalid colour from a name it does not know, and the set refuses that
    // instead of drawing without a fill.
    EXPECT_THROW(buttons.add(&parent, {.name = "bad", .fill = QColor("not a colour")}), std::invalid_argument);
    // Only the first button may be there, so a refusal must come before the new button is given to
    // the parent.
    EXPECT_EQ(parent.findChildren<QPushButton*>().size(), 1) << "a refused button landed in the parent";
}

TEST(TextBox, DrawsEachPieceInItsOwnFormatAndTheRestInTheBoxsColour)
{
    tessivar::TextBox box(nullptr);
    QTextCharFormat red;
    red.setForeground(QColor("red"));
    box.append_line("plain");
    box.append_line("warned", red);
    box.append_text("warned again", red);
    box.append_text("\nplain again");

    EXPECT_EQ(box.plain_text(), "plain\nwarned\nwarned again\nplain again");
    // Positions are offsets into the plain text, counting line breaks: \"plain\" and its break
    // take 6, \"warned\" and its break 7 more, which makes 13, and \"warned again\" with its break
    // another 13, which makes 26.
    const int warned = static_cast<int>(QString("plain\n").size());
    const int warned_again = static_cast<int>(QString("plain\nwarned\n").size());
    const int plain_again = static_cast<int>(QString("plain\nwarned\nwarned again\n").size());
    EXPECT_NE(box.foreground_at(0), QColor("red"));
    EXPECT_EQ(box.foreground_at(warned), QColor("red"));
    EXPECT_EQ(box.foreground_at(warned_again), QColor("red"));
    // A piece added without a format must not inherit the red of the text before it.
    EXPECT_NE(box.foreground_at(plain_again), QColor("red"));

    box.clear();
    EXPECT_EQ(box.plain_text(), "");
}

TEST(ToggleSwitch, RunsItsHandlerOnEveryToggleAndKeepsAnErrorInside)
{
    tessivar::ToggleSwitch toggle("switch", nullptr);
    int calls = 0;
    toggle.set_on_toggled([&calls] {
        // The first call succeeds and the second throws, so one switch shows both cases.
        if (++calls == 2)
            throw std::runtime_error("command failed");
    });
    toggle.click();
    EXPECT_TRUE(toggle.isChecked());
    testing::internal::CaptureStderr();
    EXPECT_NO_THROW(toggle.click());
    const std::string report = testing::internal::GetCapturedStderr();
    // The switch has changed over although its handler failed; an error does not undo the toggle.
    EXPECT_FALSE(toggle.isChecked());
    EXPECT_EQ(calls, 2);
    EXPECT_NE(report.find("\"switch\""), std::string::npos) << report;
    EXPECT_NE(report.find("command failed"), std::string::npos) << report;
}

struct EscapingCase {
    const char* name;
    std::function<void()> handler;
    const char* told;  // what the log tells besides the handler's name; nullptr for no log at all
};

// The thrown int is not a std::exception and has no text to give, so it tests the catch-all path.
const EscapingCase escaping_cases[] = {
    {"a standard error gives its text", [] { throw std::runtime_error("no list"); }, "no list"},
    {"anything else is an unknown error", [] { throw 42; }, "unknown error"},
    {"a handler that returns logs nothing", [] {}, nullptr},
};

TEST(HandlerError, LogsWhatEscapesAHandlerUnderItsNameAndLetsNothingOut)
{
    for (const EscapingCase& row : escaping_cases) {
        SCOPED_TRACE(row.name);
        // Wrapping does not run the handler; it returns a callable that does, so the capture can
        // start between the two.
        const std::function<void()> guarded = tessivar::logging_errors(row.handler, "poll_engine");
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(guarded());
        const std::string log = testing::internal::GetCapturedStderr();
        if (row.told == nullptr) {
            // The log must be wholly empty, so even the handler's name is not written when nothing
            // was thrown.
            EXPECT_EQ(log, "");
        } else {
            EXPECT_NE(log.find("poll_engine"), std::string::npos) << log;
            EXPECT_NE(log.find(row.told), std::string::npos) << log;
        }
    }
}

}  // namespace
