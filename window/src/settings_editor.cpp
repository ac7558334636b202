/*
 * Builds the window for editing the fonts, the size ratio, the parallel count, the reuse switch
 * and the report folder kept in a parameter record. The constructor creates the widgets and ends
 * by filling them from the record. Edits then stay in the widgets and in report_folder_ until
 * confirm() checks the ratio and writes them back. A stored value of the wrong type throws
 * std::invalid_argument, while a ratio mistyped by the user only shows a message. Resetting the
 * settings, choosing a folder and reporting a confirmation go through the callbacks in links_.
 */
#include <window/settings_editor.hpp>

#include "keyboard.hpp"
#include "texts.hpp"

#include <channel/channel.hpp>
#include <toolkit/widgets/appearance.hpp>
#include <toolkit/widgets/grid.hpp>
#include <toolkit/widgets/qt_text.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <QLabel>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace gui {
namespace {

constexpr int window_width = 300;
constexpr int window_height = 510;
// Wide enough to show the longest font name; the menus do not follow their content.
constexpr QSize menu_size{200, 28};
constexpr QSize ratio_entry_size{300, 30};
// The "%" inside the ratio entry, clear of its border.
constexpr int unit_width = 24;
constexpr int unit_margin = 4;
// The report folder's row: the folder, as much of it as fits, then its two buttons.
constexpr QSize folder_text_size{180, 28};
// At these minimum widths the row takes 180 + 2 × (6 + 50) = 292 of the window's 300 pixels, so
// there is little room to widen any part of it.
constexpr int folder_button_width = 50;
constexpr int folder_button_gap = 6;

// The result is a view into the caller's text, so that text must outlive it.
std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    // A text of blanks alone ends here, because substr() throws when its start is npos.
    if (first == std::string_view::npos)
        return {};
    // For " 80 " the first kept character is at 1 and the last at 2, which gives a length of 2 - 1
    // + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The text with the full-width forms a Chinese input method types for digits,
// signs and the full stop (U+FF0B to U+FF19, UTF-8 EF BC 8B to 99) read as
// the ASCII characters 0xFEE0 below them.
std::string halfwidth_digits(std::string_view text)
{
    std::string ascii;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Plain char may be signed, and then 0xEF would compare as a negative number and never
        // match.
        const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
        // The bound on i + 2 comes first so that a sequence cut off at the end of the text is
        // copied as it stands and not read past.
        if (i + 2 < text.size() && byte(i) == 0xEF && byte(i + 1) == 0xBC && byte(i + 2) >= 0x8B && byte(i + 2) <= 0x99) {
            // The last byte alone decides the character: a full-width 5 is EF BC 95, and 0x95 -
            // 0x60 = 0x35, the ASCII "5".
            ascii += static_cast<char>(byte(i + 2) - 0x60);
            i += 2;
        } else {
            ascii += text[i];
        }
    }
    return ascii;
}

// The store's ratio × 100 as text: "100" for the default 1.
std::string ratio_percent_text(const channel::Scalar& ratio)
{
    // The record may hold the ratio as an integer or as a double, so both are tried before the
    // value is refused.
    if (const auto* whole = std::get_if<std::int64_t>(&ratio))
        return std::to_string(*whole * 100);
    if (const auto* number = std::get_if<double>(&ratio))
        return channel::number_text(*number * 100);
    throw std::invalid_argument(std::string("settings editor: \"") + channel::key_size_ratio + "\" is not a number");
}

QLabel* add_label(QWidget* parent, const char* text, int row)
{
    auto* label = new QLabel(text, parent);
    label->setFont(tessivar::ui_font(15, true));
    tessivar::add_to_grid(parent, label, {.row = row, .margins = {0, 10, 0, 2}});
    return label;
}

QComboBox* add_menu(QWidget* parent, int row)
{
    auto* menu = new QComboBox(parent);
    menu->setFont(tessivar::ui_font(13, true));
    menu->setFixedSize(menu_size);
    tessivar::add_to_grid(parent, menu, {.row = row});
    return menu;
}

QComboBox* add_font_menu(QWidget* parent, int row)
{
    QComboBox* menu = add_menu(parent, row);
    for (const char* font : texts::font_choices)
        menu->addItem(font);
    return menu;
}

// Selects the font, adding it to the menu first when it is missing. The added entry stays in the
// menu for later calls.
void choose_font(QComboBox& menu, const std::string& font)
{
    // A font the menu does not offer stays chosen rather than being replaced silently.
    if (menu.findText(tessivar::to_qstring(font)) < 0)
        menu.addItem(tessivar::to_qstring(font));
    // A menu that cannot be edited ignores a text it does not hold, so the font has to be in the
    // list by now.
    menu.setCurrentText(tessivar::to_qstring(font));
}

// The counts 1 to the most GPSS should bear.
QComboBox* add_parallel_menu(QWidget* parent, int row)
{
    // The entries start at 1 without gaps, so an entry's index is its count less one.
    // choose_parallel() and confirm() both convert by that rule.
    QComboBox* menu = add_menu(parent, row);
    for (std::int64_t choice = 1; choice <= channel::max_parallel; ++choice)
        menu->addItem(QString::number(choice));
    return menu;
}

void choose_parallel(QComboBox& menu, const channel::Scalar& current)
{
    const auto* count = std::get_if<std::int64_t>(&current);
    // The type and the range are checked before the count becomes an index; a count stored as a
    // double is refused too.
    if (count == nullptr || !channel::usable_parallel(*count))
        throw std::invalid_argument(std::string("settings editor: \"") + channel::key_parallel + "\" is not a count");
    // A count of 3 selects index 2.
    menu.setCurrentIndex(static_cast<int>(*count - 1));
}

std::string text_field(const channel::Record& record, std::string_view key)
{
    const auto* text = std::get_if<std::string>(&record.at(key));
    if (text == nullptr)
        throw std::invalid_argument("settings editor: \"" + std::string(key) + "\" is not a text");
    return *text;
}

bool truth_field(const channel::Record& record, std::string_view key)
{
    const auto* truth = std::get_if<bool>(&record.at(key));
    if (truth == nullptr)
        throw std::invalid_argument("settings editor: \"" + std::string(key) + "\" is not a truth value");
    return *truth;
}

}  // namespace

// Turns typed percent into a ratio, or into nullopt when it is not a usable number: "+80", in
// full-width or ASCII characters, becomes 80 and then 0.8.
std::optional<double> ratio_from_text(std::string_view text)
{
    // The views below point into this string, so it must stay a named local until parsing is done.
    const std::string ascii = halfwidth_digits(text);
    std::string_view number = trimmed(ascii);
    // std::from_chars accepts a leading minus but not a plus.
    if (!number.empty() && number.front() == '+')
        number.remove_prefix(1);
    double value = 0;
    // Parsing ignores the locale and stops at the first character that does not fit, so comparing
    // end with the end of the text is what refuses "80%" or "80 5".
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A ratio outside the usable range would make the heading and date unreadable or lose their size.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
        !channel::usable_size_ratio(value / 100))
        return std::nullopt;
    return value / 100;
}

SettingsEditor::SettingsEditor(Parameters& settings, QWidget* parent, Links links)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), settings_(settings), links_(std::move(links))
{
    // Qt deletes the editor once it closes, so it must be created with new, and a pointer to it
    // must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(texts::settings_title);
    set_up_keyboard(*this);
    setFixedSize(window_width, window_height);

    add_label(this, texts::latin_font_label, 0);
    latin_menu_ = add_font_menu(this, 1);
    add_label(this, texts::cjk_font_label, 2);
    cjk_menu_ = add_font_menu(this, 3);
    add_label(this, texts::ratio_label, 4);
    ratio_entry_ = new QLineEdit(this);
    ratio_entry_->setFixedSize(ratio_entry_size);
    // The unit sits inside the entry's right end, where typed text never reaches.
    ratio_unit_ = new QLabel(texts::percent_sign, ratio_entry_);
    ratio_unit_->setAlignment(Qt::AlignCenter);
    // The unit starts at 300 - 24 - 4 = 272, measured within the entry because the label is its
    // child.
    ratio_unit_->setGeometry(ratio_entry_size.width() - unit_width - unit_margin, 0, unit_width,
                             ratio_entry_size.height());
    ratio_entry_->setTextMargins(0, 0, unit_width, 0);
    tessivar::add_to_grid(this, ratio_entry_, {.row = 5});
    message_ = new QLabel(this);
    message_->setFont(tessivar::ui_font(12, false));
    message_->setStyleSheet("color: red;");
    // The fixed height keeps the rows below from moving when a message appears or is cleared.
    message_->setFixedSize(window_width, 18);
    message_->setAlignment(Qt::AlignCenter);
    tessivar::add_to_grid(this, message_, {.row = 6, .margins = {0, 2, 0, 0}});
    add_label(this, texts::parallel_label, 7);
    parallel_menu_ = add_parallel_menu(this, 8);
    reuse_switch_ = new tessivar::ToggleSwitch(texts::reuse_switch_label, this);
    reuse_switch_->setFont(tessivar::ui_font(15, true));
    tessivar::add_to_grid(this, reuse_switch_, {.row = 9, .margins = {0, 16, 0, 0}});
    add_label(this, texts::report_folder_label, 10);
    auto* folder_row = new QWidget(this);
    report_folder_text_ = new QLabel(folder_row);
    report_folder_text_->setFont(tessivar::ui_font(13, false));
    // show_report_folder() shortens the path by this label's font and width, so both are set
    // before the first call.
    report_folder_text_->setFixedSize(folder_text_size);
    tessivar::add_to_grid(folder_row, report_folder_text_, {.alignment = Qt::AlignLeft | Qt::AlignVCenter});
    const tessivar::ButtonOptions folder_buttons[] = {
        {.name = texts::pick_report_folder_button, .text = texts::pick_report_folder_caption,
         .on_clicked = [this] { pick_report_folder(); }, .minimum_width = folder_button_width,
         .place = {.column = 1, .margins = {folder_button_gap, 0, 0, 0}}, .tool_tip = texts::pick_report_folder_tip},
        {.name = texts::default_report_folder_button, .text = texts::default_report_folder_caption,
         .on_clicked = [this] { use_default_report_folder(); }, .minimum_width = folder_button_width,
         .place = {.column = 2, .margins = {folder_button_gap, 0, 0, 0}}, .tool_tip = texts::default_report_folder_tip},
    };
    for (const tessivar::ButtonOptions& options : folder_buttons)
        buttons_.add(folder_row, options)->setFont(tessivar::ui_font(13, true));
    tessivar::add_to_grid(this, folder_row, {.row = 11});
    QPushButton* restore_button =
        buttons_.add(this, {.name = texts::restore_defaults_button, .text = texts::restore_defaults_caption,
                            .on_clicked = [this] { restore_defaults(); },
                            .place = {.row = 12, .margins = {0, 16, 0, 0}},
                            .tool_tip = texts::restore_defaults_tip});
    restore_button->setFont(tessivar::ui_font(13, true));
    QPushButton* confirm_button = buttons_.add(this, {.name = texts::confirm, .text = texts::confirm,
                                                      .on_clicked = [this] { confirm(); },
                                                      .place = {.row = 13, .margins = {0, 16, 0, 10}}});
    confirm_button->setFont(tessivar::ui_font(15, true));
    // This comes last because it fills the widgets created above.
    show_settings();
}

// Loads the record into the widgets, discarding edits not yet confirmed.
void SettingsEditor::show_settings()
{
    const channel::Record& settings = settings_.parameters;
    choose_font(*latin_menu_, text_field(settings, channel::key_font_english));
    choose_font(*cjk_menu_, text_field(settings, channel::key_font_chinese));
    ratio_entry_->clear();
    // The current ratio appears only as a placeholder, so an empty entry means "unchanged", which
    // confirm() relies on.
    ratio_entry_->setPlaceholderText(tessivar::to_qstring(ratio_percent_text(settings.at(channel::key_size_ratio))));
    message_->clear();
    choose_parallel(*parallel_menu_, settings.at(channel::key_parallel));
    reuse_switch_->setChecked(truth_field(settings, channel::key_reuse));
    show_report_folder(text_field(settings, channel::key_report_folder));
}

// Checks the ratio before the first write, so a refused one leaves the whole record as it was and
// the window open. Returns true once the settings are stored.
bool SettingsEditor::confirm()
{
    const std::string typed = tessivar::to_utf8(ratio_entry_->text());
    std::optional<double> ratio;
    if (!trimmed(typed).empty()) {
        ratio = ratio_from_text(typed);
        if (!ratio) {
            message_->setText(texts::ratio_refused);
            return false;
        }
    }
    // With nothing typed the stored ratio is not rewritten, so it keeps its exact value and type.
    if (ratio)
        settings_.parameters.set(channel::key_size_ratio, *ratio);
    settings_.parameters.set(channel::key_font_chinese, tessivar::to_utf8(cjk_menu_->currentText()));
    settings_.parameters.set(channel::key_font_english, tessivar::to_utf8(latin_menu_->currentText()));
    // The menu's index counts from 0 and its entries from 1: index 2 stores 3.
    settings_.parameters.set(channel::key_parallel, static_cast<std::int64_t>(parallel_menu_->currentIndex() + 1));
    settings_.parameters.set(channel::key_reuse, reuse_switch_->isChecked());
    // The member holds the full path; the label may show a shortened one.
    settings_.parameters.set(channel::key_report_folder, report_folder_);

    // The callback is optional and runs after the writes, so the ratio it reports is read back
    // from the record. One arg() call fills all the places at once, so a "%1" inside a font name
    // is not replaced in turn.
    if (links_.confirmed)
        links_.confirmed(tessivar::to_utf8(QString(texts::settings_set)
                                         .arg(latin_menu_->currentText(), cjk_menu_->currentText(),
                                              tessivar::to_qstring(ratio_percent_text(
                                                  settings_.parameters.at(channel::key_size_ratio))),
                                              QString::number(parallel_menu_->currentIndex() + 1),
                                              reuse_switch_->isChecked() ? texts::reuse_on : texts::reuse_off)));
    close();
    return true;
}

// The callback runs first, because show_settings() then rereads the record.
void SettingsEditor::restore_defaults()
{
    links_.restore_defaults();
    show_settings();
}

// Opens the dialog at the folder now shown if it still exists, otherwise at the install root. The
// choice reaches the record only through confirm().
void SettingsEditor::pick_report_folder()
{
    // With an error code, is_directory() answers false for a path it cannot examine, where the
    // other overload would throw.
    std::error_code ignored;
    const std::filesystem::path shown = tessivar::path_from_utf8(report_folder_);
    const FolderDialogRequest request{
        .title = texts::pick_report_folder_title,
        .start_folder = !report_folder_.empty() && std::filesystem::is_directory(shown, ignored) ? shown
                                                                                                : links_.install_root,
    };
    std::string chosen = links_.pick_folder(this, request);
    // An empty answer leaves the current folder in place.
    if (!chosen.empty())
        show_report_folder(std::move(chosen));
}

// An empty folder stands for the install root and is stored as empty on confirm().
void SettingsEditor::use_default_report_folder()
{
    show_report_folder({});
}

// Keeps the full path in report_folder_ for confirm() and shows it shortened in the middle, so
// both ends stay readable. The tool tip gives the whole path, which for an empty folder is the
// install root's.
void SettingsEditor::show_report_folder(std::string folder)
{
    report_folder_ = std::move(folder);
    const QString whole =
        report_folder_.empty() ? tessivar::path_qstring(links_.install_root) : tessivar::to_qstring(report_folder_);
    const QString shown = report_folder_.empty() ? QString(texts::report_folder_default) : whole;
    report_folder_text_->setText(
        report_folder_text_->fontMetrics().elidedText(shown, Qt::ElideMiddle, report_folder_text_->width()));
    report_folder_text_->setToolTip(whole);
}

}  // namespace gui
