#include <window/main_window.hpp>

#include "install_folder.hpp"
#include "job_follower.hpp"
#include "texts.hpp"

#include <window/settings_editor.hpp>
#include <toolkit/widgets/appearance.hpp>
#include <toolkit/widgets/grid.hpp>
#include <toolkit/widgets/handler_error.hpp>
#include <toolkit/widgets/qt_text.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <QImageReader>
#include <QLabel>
#include <QLayout>

#include <iostream>
#include <stdexcept>

namespace gui {
namespace {

constexpr int poll_interval_ms = 500;

// Throws std::runtime_error naming the file when it is not a readable image.
void require_image(const std::filesystem::path& file)
{
    QImageReader reader(tessivar::path_qstring(file));
    if (reader.read().isNull())
        throw std::runtime_error("cannot show \"" + tessivar::utf8_of(file) + "\": " +
                                 tessivar::to_utf8(reader.errorString()));
}

}  // namespace

MainWindow::MainWindow(channel::Queues& queues,
                       channel::Events& events, WindowServices services)
    : Queue_All_variable_(queues),
      Event_All_variable_(events),
      services_(std::move(services)),
      follower_(std::make_unique<JobFollower>())
{
    prepare_install_folder(services_.install_root, services_.resource_folder);

    tessivar::apply_dark_appearance();
    setWindowTitle(texts::window_title);
    for (int column = 0; column < 3; ++column)
        tessivar::set_column_weight(this, column, 1);
    // No set size and no resizing: the content decides the window's size.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    set_window_icon();
    build_frames();
    build_header();

    set_table_.emplace(path_area_);
    set_table_->add_entry_name(channel::key_template_path);
    set_table_->add_entry_name(channel::key_list_path);

    add_buttons();
    make_switch();

    poll_timer_.setSingleShot(true);
    poll_timer_.setInterval(poll_interval_ms);
    QObject::connect(&poll_timer_, &QTimer::timeout, this, tessivar::logging_errors([this] { aa(); }, "aa"));
}

MainWindow::~MainWindow() = default;

void MainWindow::start_progress_poll()
{
    poll_timer_.start();
}

void MainWindow::set_window_icon()
{
    try {
        const std::filesystem::path icon = services_.resource_folder / texts::window_icon_file;
        require_image(icon);
        setWindowIcon(QIcon(tessivar::path_qstring(icon)));
    } catch (const std::exception& error) {
        std::cout << error.what() << std::endl;
    }
}

void MainWindow::build_frames()
{
    using tessivar::Frame;
    using tessivar::GridPlace;
    const tessivar::FrameOptions transparent{.fg_color = "transparent"};

    FF_ = new Frame(this, transparent);
    tessivar::grid(FF_, this, GridPlace{.column_span = 2, .padx = {10, 5}, .pady = {10, 5}, .sticky = "nsew"});
    AA_ = new Frame(this, transparent);
    tessivar::grid(AA_, this, GridPlace{.row = 1, .padx = {10, 5}, .pady = {5, 0}, .sticky = "nsew"});
    BB_ = new Frame(this, transparent);
    tessivar::grid(BB_, this, GridPlace{.row = 1, .column = 1, .padx = {0, 10}, .pady = {5, 0}, .sticky = "nsew"});
    DD_ = new Frame(this, transparent);
    tessivar::grid(DD_, this, GridPlace{.row = 2, .column_span = 2, .padx = {10, 10}, .pady = {5, 10}, .sticky = "ew"});

    header_ = new Frame(FF_, {.height = 10, .fg_color = "transparent"});
    tessivar::grid(header_, FF_, GridPlace{.row_span = 2, .sticky = "nsew"});

    // The path card stretches to the job card's height, which its panel may raise past 110.
    auto* path_card = new Frame(AA_, {.width = 395, .height = 110});
    tessivar::grid(path_card, AA_, GridPlace{.sticky = "nsew"});
    path_area_ = new Frame(path_card, {.width = 395, .height = 110, .fg_color = "transparent"});
    path_area_->setGeometry(10, 30, 395, 110);

    job_card_ = new Frame(BB_, {.width = 300, .height = 110});
    tessivar::grid(job_card_, BB_, GridPlace{.sticky = "new"});

    auto* log_frame = new Frame(DD_, {.height = 10, .fg_color = "transparent"});
    tessivar::grid(log_frame, DD_, GridPlace{.row_span = 2, .sticky = "nsew"});
    textbox_ = new tessivar::Text_Box(log_frame);
    textbox_->setFixedSize(700, 300);
    tessivar::grid(textbox_, log_frame, GridPlace{.sticky = "nsew"});
}

void MainWindow::build_header()
{
    // A missing image ends the header where it is; the window opens all the same.
    try {
        const std::filesystem::path logo = services_.resource_folder / texts::logo_file;
        require_image(logo);
        set_button_.add_button(header_, {.button_name = texts::logo_button, .image_path = logo, .size = {50, 50},
                                         .width = 50, .fg_color = "transparent",
                                         .place = {.padx = {0, 5}, .sticky = "w"}, .enabled = false});
        const std::filesystem::path word_mark = services_.resource_folder / texts::word_mark_file;
        require_image(word_mark);
        set_button_.add_button(header_, {.button_name = texts::word_mark_button, .image_path = word_mark,
                                         .size = {120, 30}, .width = 50, .fg_color = "transparent",
                                         .place = {.column = 1, .padx = {0, 15}, .sticky = "w"}, .enabled = false});
        auto* label = new QLabel(texts::product_label, header_);
        label->setFont(tessivar::ui_font(16, true));
        tessivar::grid(label, header_, {.column = 2, .sticky = "nsew"});
    } catch (const std::exception& error) {
        std::cout << error.what() << std::endl;
    }
}

std::function<void()> MainWindow::guarded(void (MainWindow::*handler)(), const char* name)
{
    return tessivar::logging_errors([this, handler] { (this->*handler)(); }, name);
}

void MainWindow::add_buttons()
{
    const auto icon = [this](const char8_t* file) { return services_.resource_folder / file; };

    // The job button first, in its panel with the stop button and the bar.
    build_job_panel();
    // Icons sharing a cell cling to one corner of it, so their spacing alone sets them
    // apart: the path icons sit at the right end of their entries, the top strip's above the switch.
    set_button_.add_button(FF_, {.button_name = texts::install_folder_button, .image_path = icon(texts::folder_file),
                                 .size = {25, 25},
                                 .button_event = guarded(&MainWindow::button_event_005, "button_event_005"),
                                 .fg_color = "transparent",
                                 .place = {.row = 0, .column = 1, .padx = {178, 55}, .sticky = "nw"},
                                 .tooltip = texts::install_folder_tip});
    set_button_.add_button(AA_, {.button_name = texts::clear_button, .image_path = icon(texts::trash_file),
                                 .size = {20, 20},
                                 .button_event = guarded(&MainWindow::button_event_003, "button_event_003"),
                                 .width = 20, .fg_color = "#2b2b2b", .corner_radius = 0,
                                 .place = {.row = 0, .column = 0, .padx = {20, 5}, .sticky = "ne"},
                                 .tooltip = texts::clear_tip});
    set_button_.add_button(AA_, {.button_name = texts::template_button, .image_path = icon(texts::folder_file),
                                 .size = {25, 25},
                                 .button_event = guarded(&MainWindow::button_event_006, "button_event_006"),
                                 .fg_color = "#2b2b2b", .corner_radius = 0,
                                 .place = {.row = 0, .column = 0, .padx = {10, 5}, .pady = {38, 5}, .sticky = "ne"},
                                 .tooltip = texts::template_tip});
    set_button_.add_button(AA_, {.button_name = texts::list_button, .image_path = icon(texts::folder_file),
                                 .size = {25, 25},
                                 .button_event = guarded(&MainWindow::button_event_007, "button_event_007"),
                                 .fg_color = "#2b2b2b", .corner_radius = 0,
                                 .place = {.row = 0, .column = 0, .padx = {10, 5}, .pady = {72, 5}, .sticky = "ne"},
                                 .tooltip = texts::list_tip});
    set_button_.add_button(FF_, {.button_name = texts::settings_button, .image_path = icon(texts::gear_file),
                                 .size = {22, 22},
                                 .button_event = tessivar::logging_errors([this] { open_settings_editor(); },
                                                                          "open_settings_editor"),
                                 .fg_color = "transparent",
                                 .place = {.row = 0, .column = 1, .padx = {214, 20}, .sticky = "nw"},
                                 .tooltip = texts::settings_tip});
}

void MainWindow::make_switch()
{
    switch_var_001_ = texts::switch_on;
    switch_ = new tessivar::Toggle_Switch(texts::switch_label, FF_);
    switch_->setFont(tessivar::ui_font(13, true));
    switch_->setChecked(true);
    tessivar::grid(switch_, FF_, {.row = 0, .column = 1, .padx = {210, 0}, .pady = {40, 0}, .sticky = "w"});
    switch_->set_command([this] {
        switch_var_001_ = switch_->isChecked() ? texts::switch_on : texts::switch_off;
        switch_event_001();
    });
    switch_event_001();
}

Settings_Editor* MainWindow::open_settings_editor()
{
    auto* editor = new Settings_Editor(PP_, this, [this](const std::string& line) {
        textbox_->insert_end(line + texts::line_end);
    });
    // Placed by its inside, whose frame the platform knows only once it shows.
    QRect place(QPoint(), editor->size());
    place.moveCenter(geometry().center());
    editor->setGeometry(place);
    editor->show();
    return editor;
}

}  // namespace gui
