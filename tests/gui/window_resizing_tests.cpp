// The main window grows: the text box takes all of it, the rest keeps its size and
// place, and the window never gets smaller than its content.
#include "window_fixture.hpp"

#include <QLayout>

#include <vector>

namespace {

class WindowResizing : public gui_test::WindowTest {};

TEST_F(WindowResizing, TheTextBoxTakesAllTheWindowGrowsByAndTheWindowNeverGetsSmallerThanAtItsStart)
{
    auto window = make_window();
    window->show();
    // Activating the layout applies it at once instead of at the next layout event, so the sizes
    // and places read below are settled ones.
    window->layout()->activate();
    const QSize start = window->size();
    EXPECT_EQ(window->minimumSize(), start);
    EXPECT_EQ(window->text_box().size(), QSize(700, 300));

    tessivar::ButtonSet& buttons = window->buttons();
    // These are the parts that must neither move nor change size, whatever size the window is
    // given.
    const std::vector<QWidget*> fixed_parts = {
        buttons.button("logo"),        buttons.button("install_folder"), buttons.button("settings"),
        &window->output_switch(),      window->path_entries().entry("範本檔案路徑"),
        buttons.button("pick_list"),   buttons.button("clear_paths"),    buttons.button("輸出檢索報告"),
        buttons.button("stop_job"),    &window->progress_bar(),          &window->job_words(),
    };
    // mapTo gives each part's corner in window coordinates, so a part inside a nested widget is
    // also seen to move when its parent does.
    const auto places = [&] {
        std::vector<QRect> rects;
        for (QWidget* part : fixed_parts)
            rects.push_back(QRect(part->mapTo(window.get(), QPoint()), part->size()));
        return rects;
    };
    const std::vector<QRect> places_at_start = places();
    const QRect text_box_at_start = window->text_box().geometry();

    window->resize(start + QSize(300, 200));
    window->layout()->activate();
    EXPECT_EQ(window->size(), start + QSize(300, 200));
    // Only the right and bottom edges are adjusted: the box goes from 700 by 300 to 1000 by 500
    // with its top left corner in place.
    EXPECT_EQ(window->text_box().geometry(), text_box_at_start.adjusted(0, 0, 300, 200));
    EXPECT_EQ(places(), places_at_start);

    // A size below the minimum is raised to it, so the window returns to its start size.
    window->resize(200, 100);
    window->layout()->activate();
    EXPECT_EQ(window->size(), start);
    EXPECT_EQ(window->text_box().geometry(), text_box_at_start);
    EXPECT_EQ(places(), places_at_start);
}

}  // namespace
