/*
 * Builds the main window and the settings editor it opens. The constructor makes the frames first,
 * since the header, path entries, buttons and switch are placed inside them, then recalls the
 * remembered settings into these controls and last prepares two timers. After that the window
 * works through callbacks: buttons and timers call member functions through guarded() or
 * tessivar::logging_errors, while the switch and the editor save settings_ through
 * remember_settings(). An icon or header image that cannot be read is reported on standard output
 * and does not keep the window from opening.
 */
#include <window/main_window.hpp>

#include "file_drops.hpp"
#include "install_folder.hpp"
#include "job_follower.hpp"
#include "jobs_in_flight.hpp"
#include "keyboard.hpp"
#include "remembered_settings.hpp"
#include "texts.hpp"

#include <window/settings_editor.hpp>
#include <toolkit/widgets/appearance.hpp>
#include <toolkit/widgets/grid.hpp>
#include <toolkit/widgets/handler_error.hpp>
#include <toolkit/widgets/qt_text.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <QImageReader>
#include <QLabel>

#include <iostream>
#include <stdexcept>

namespace gui {
namespace {

// Both timers are single-shot, so each interval is the wait before one call, not a steady beat.
constexpr int poll_interval_ms = 500;
constexpr int catch_up_interval_ms = 20;

// Throws std::runtime_error naming the file when it is not a readable image.
void require_image(const std::filesystem::path& file)
{
    // Decodes the whole image here, because QIcon reports no error for a missing or broken file.
    QImageReader reader(tessivar::path_qstring(file));
    if (reader.read().isNull())
        throw std::runtime_error("cannot show \"" + tessivar::utf8_of(file) + "\": " +
                                 tessivar::to_utf8(reader.errorString()));
}

}  // namespace

// Members are initialised in the order of their declaration, and remembered_ takes its store from
// services_, not from the moved-from parameter, so services_ has to be declared before it. A null
// store makes RememberedSettings throw, and the window is then not created.
MainWindow::MainWindow(channel::Queues& queues,
                       channel::Events& events, WindowServices services)
    : queues_(queues),
      events_(events),
      services_(std::move(services)),
      remembered_(std::make_unique<RememberedSettings>(services_.settings_store())),
      jobs_(std::make_unique<JobsInFlight>()),
      follower_(std::make_unique<JobFollower>())
{
    prepare_install_folder(services_.install_root, services_.resource_folder);

    tessivar::apply_dark_appearance();
    setWindowTitle(texts::window_title);
    // The frames above the log keep their size in the top left: the log row, which alone spans
    // the third column, takes all the window grows by.
    tessivar::set_column_stretch(this, 2, 1);
    tessivar::set_row_stretch(this, 2, 1);

    set_window_icon();
    build_frames();
    build_header();

    path_entries_.emplace(path_area_);
    path_entries_->add_entry(channel::key_template_path);
    path_entries_->add_entry(channel::key_list_path);

    add_buttons();
    make_switch();
    set_up_keyboard(*this);
    accept_file_drops(*this);
    // The window opens at its content's size and is never made smaller.
    setMinimumSize(sizeHint());
    // Comes after build_frames() and make_switch(), because it sets output_switch_, fills the path
    // entries and may write to text_box_.
    recall_settings();

    poll_timer_.setSingleShot(true);
    poll_timer_.setInterval(poll_interval_ms);
    QObject::connect(&poll_timer_, &QTimer::timeout, this, guarded(&MainWindow::poll_engine, "poll_engine"));
    catch_up_timer_.setSingleShot(true);
    catch_up_timer_.setInterval(catch_up_interval_ms);
    QObject::connect(&catch_up_timer_, &QTimer::timeout, this, guarded(&MainWindow::take_engine_news, "poll_engine"));
}

// Stands after the includes that complete RememberedSettings, JobsInFlight and JobFollower, since
// destroying their unique_ptrs needs the full types.
MainWindow::~MainWindow() = default;

void MainWindow::start_progress_poll()
{
    // Asks for one poll_engine() call 500 ms from now; starting it again while it still waits
    // begins the 500 ms anew.
    poll_timer_.start();
}

void MainWindow::set_window_icon()
{
    // A failure is only printed, and the window keeps the icon it had.
    try {
        const std::filesystem::path icon = services_.resource_folder / texts::window_icon_file;
        require_image(icon);
        setWindowIcon(QIcon(tessivar::path_qstring(icon)));
    } catch (const std::exception& error) {
        std::cout << error.what() << std::endl;
    }
}

// Every frame is given its parent on creation, and Qt deletes children with their parent, so the
// raw pointers own nothing. In the window's grid the strip is row 0, the two cards' sides are row
// 1 and the log is row 2.
void MainWindow::build_frames()
{
    using tessivar::Frame;
    using tessivar::add_to_grid;
    using tessivar::fill_cell;

    top_strip_ = new Frame(this, Qt::transparent);
    add_to_grid(this, top_strip_, {.column_span = 2, .margins = {10, 10, 5, 5}, .alignment = fill_cell});
    path_side_ = new Frame(this, Qt::transparent);
    add_to_grid(this, path_side_, {.row = 1, .margins = {10, 5, 5, 0}, .alignment = fill_cell});
    job_side_ = new Frame(this, Qt::transparent);
    add_to_grid(this, job_side_, {.row = 1, .column = 1, .margins = {0, 5, 10, 0}, .alignment = fill_cell});
    // Across the window, down to its bottom.
    log_row_ = new Frame(this, Qt::transparent);
    add_to_grid(this, log_row_, {.row = 2, .column_span = 3, .margins = {10, 5, 10, 10}, .alignment = fill_cell});

    header_ = new Frame(top_strip_, Qt::transparent);
    header_->setMinimumSize(0, 10);
    add_to_grid(top_strip_, header_, {.row_span = 2, .alignment = fill_cell});

    // The path card stretches to the job card's height, which its panel may raise past 110.
    auto* path_card = new Frame(path_side_);
    path_card->setMinimumSize(395, 110);
    add_to_grid(path_side_, path_card, {.alignment = fill_cell});
    path_area_ = new Frame(path_card, Qt::transparent);
    path_area_->setMinimumSize(395, 110);
    // Set by hand rather than through a grid, so the area stays at (10, 30) in the card when the
    // card stretches.
    path_area_->setGeometry(10, 30, 395, 110);

    // At the top of its side, across it.
    job_card_ = new Frame(job_side_);
    job_card_->setMinimumSize(300, 110);
    add_to_grid(job_side_, job_card_, {.alignment = Qt::AlignTop});

    auto* log_frame = new Frame(log_row_, Qt::transparent);
    log_frame->setMinimumSize(0, 10);
    add_to_grid(log_row_, log_frame, {.row_span = 2, .alignment = fill_cell});
    // The extra size reaches the text box through nested grids, so log_row_ and log_frame each
    // give their row 0 and column 0 the stretch.
    tessivar::set_column_stretch(log_row_, 0, 1);
    tessivar::set_row_stretch(log_row_, 0, 1);
    text_box_ = new tessivar::TextBox(log_frame);
    text_box_->setMinimumSize(700, 300);
    add_to_grid(log_frame, text_box_, {.alignment = fill_cell});
    tessivar::set_column_stretch(log_frame, 0, 1);
    tessivar::set_row_stretch(log_frame, 0, 1);
}

void MainWindow::build_header()
{
    // A missing image ends the header where it is; the window opens all the same.
    try {
        const std::filesystem::path logo = services_.resource_folder / texts::logo_file;
        require_image(logo);
        // A disabled button serves as a picture: it shows its icon but takes neither clicks nor
        // the focus.
        buttons_.add(header_, {.name = texts::logo_button, .icon_file = logo, .icon_size = {50, 50},
                               .minimum_width = 50, .fill = Qt::transparent,
                               .place = {.margins = {0, 0, 5, 0}, .alignment = Qt::AlignLeft | Qt::AlignVCenter},
                               .enabled = false});
        const std::filesystem::path word_mark = services_.resource_folder / texts::word_mark_file;
        // If this throws, the logo is already in place, and the product label is left out along
        // with the word mark.
        require_image(word_mark);
        buttons_.add(header_, {.name = texts::word_mark_button, .icon_file = word_mark, .icon_size = {120, 30},
                               .minimum_width = 50, .fill = Qt::transparent,
                               .place = {.column = 1, .margins = {0, 0, 15, 0},
                                         .alignment = Qt::AlignLeft | Qt::AlignVCenter},
                               .enabled = false});
        auto* label = new QLabel(texts::product_label, header_);
        label->setFont(tessivar::ui_font(16, true));
        tessivar::add_to_grid(header_, label, {.column = 2, .alignment = tessivar::fill_cell});
    } catch (const std::exception& error) {
        std::cout << error.what() << std::endl;
    }
}

std::function<void()> MainWindow::guarded(void (MainWindow::*handler)(), const char* log_name)
{
    // The closure keeps this and the member pointer, so it must not be called once the window is
    // gone. It fits only handlers that take nothing and return void; open_settings_editor()
    // returns a pointer and is wrapped in its own lambda.
    return tessivar::logging_errors([this, handler] { (this->*handler)(); }, log_name);
}

void MainWindow::add_buttons()
{
    // The names are char8_t, which std::filesystem::path reads as UTF-8 whatever the system's own
    // encoding is.
    const auto icon = [this](const char8_t* file) { return services_.resource_folder / file; };
    const Qt::Alignment top_left = Qt::AlignLeft | Qt::AlignTop;
    const Qt::Alignment top_right = Qt::AlignRight | Qt::AlignTop;

    // The job button first, in its panel with the stop button and the bar.
    build_job_panel();
    // Icons sharing a cell cling to one corner of it, so their margins alone set them
    // apart: the path icons sit at the right end of their entries, the top strip's above the switch.
    buttons_.add(top_strip_, {.name = texts::install_folder_button, .icon_file = icon(texts::folder_file),
                              .icon_size = {25, 25},
                              .on_clicked = guarded(&MainWindow::open_install_folder, "open_install_folder"),
                              .fill = Qt::transparent,
                              .place = {.row = 0, .column = 1, .margins = {178, 0, 55, 0}, .alignment = top_left},
                              .tool_tip = texts::install_folder_tip});
    // The second margin sets the three path icons below each other: 0 for the trash icon, 38 for
    // the template's and 72 for the list's. They are added after the path card, and Qt draws later
    // siblings above earlier ones.
    buttons_.add(path_side_, {.name = texts::clear_button, .icon_file = icon(texts::trash_file),
                              .icon_size = {20, 20},
                              .on_clicked = guarded(&MainWindow::clear_paths, "clear_paths"),
                              .minimum_width = 20, .fill = tessivar::colors::card, .corner_radius = 0,
                              .place = {.row = 0, .column = 0, .margins = {20, 0, 5, 0}, .alignment = top_right},
                              .tool_tip = texts::clear_tip});
    buttons_.add(path_side_, {.name = texts::template_button, .icon_file = icon(texts::folder_file),
                              .icon_size = {25, 25},
                              .on_clicked = guarded(&MainWindow::pick_template, "pick_template"),
                              .fill = tessivar::colors::card, .corner_radius = 0,
                              .place = {.row = 0, .column = 0, .margins = {10, 38, 5, 5}, .alignment = top_right},
                              .tool_tip = texts::template_tip});
    buttons_.add(path_side_, {.name = texts::list_button, .icon_file = icon(texts::folder_file),
                              .icon_size = {25, 25},
                              .on_clicked = guarded(&MainWindow::pick_list, "pick_list"),
                              .fill = tessivar::colors::card, .corner_radius = 0,
                              .place = {.row = 0, .column = 0, .margins = {10, 72, 5, 5}, .alignment = top_right},
                              .tool_tip = texts::list_tip});
    buttons_.add(top_strip_, {.name = texts::settings_button, .icon_file = icon(texts::gear_file),
                              .icon_size = {22, 22},
                              .on_clicked =
                                  tessivar::logging_errors([this] { open_settings_editor(); }, "open_settings_editor"),
                              .fill = Qt::transparent,
                              .place = {.row = 0, .column = 1, .margins = {214, 0, 20, 0}, .alignment = top_left},
                              .tool_tip = texts::settings_tip});
}

void MainWindow::make_switch()
{
    output_switch_ = new tessivar::ToggleSwitch(texts::switch_label, top_strip_);
    output_switch_->setFont(tessivar::ui_font(13, true));
    // Set before the handler is attached, so this first state is not taken for a change by the
    // user and saved.
    output_switch_->setChecked(true);
    tessivar::add_to_grid(top_strip_, output_switch_,
                          {.row = 0, .column = 1, .margins = {210, 40, 0, 0},
                           .alignment = Qt::AlignLeft | Qt::AlignVCenter});
    output_switch_->set_on_toggled([this] {
        toggle_pdf();
        remember_settings();
    });
    // Applies the initial state without saving: recall_settings() has not run yet, and
    // remember_settings() would now write the defaults over the values stored by the last run.
    toggle_pdf();
}

SettingsEditor* MainWindow::open_settings_editor()
{
    // show() below returns at once, so these callbacks run after this function has ended; they
    // capture only this, never a local.
    auto* editor = new SettingsEditor(settings_, this,
                                      {.install_root = services_.install_root,
                                       .pick_folder = services_.open_folder_dialog,
                                       .confirmed =
                                           [this](const std::string& line) {
                                               text_box_->append_line(line);
                                               remember_settings();
                                           },
                                       .restore_defaults = [this] { restore_defaults(); }});
    // Placed by its inside, whose frame the platform knows only once it shows.
    QRect place(QPoint(), editor->size());
    // Moves the rectangle without resizing it: a 400 by 300 editor over a window of 720 by 600 at
    // (100, 100) gets its top left corner at (260, 250).
    place.moveCenter(geometry().center());
    editor->setGeometry(place);
    editor->show();
    return editor;
}

}  // namespace gui
