/*
 * Stacks line edits from the top of a frame and finds them again by name. The frame owns the
 * layout and the entries, while the map only watches the widgets through QPointer. Reading and
 * writing both go through entry(), which turns an unknown or destroyed widget into an exception.
 */
#include <toolkit/widgets/entry_table.hpp>

#include <toolkit/widgets/qt_text.hpp>

#include <stdexcept>

namespace tessivar {
namespace {

constexpr int entry_height = 28;
constexpr int top_margin = 8;
constexpr int entry_gap = 6;

}  // namespace

EntryTable::EntryTable(QWidget* frame, int entry_width) : frame_(frame), entry_width_(entry_width)
{
    if (frame == nullptr)
        throw std::invalid_argument("EntryTable: no frame to build on");
    if (frame->layout() != nullptr)
        throw std::logic_error("EntryTable: the frame is laid out already");
    // Constructed on the frame, the layout installs itself there and dies with it, so add_entry
    // checks frame_ before it uses layout_.
    layout_ = new QVBoxLayout(frame);
    layout_->setContentsMargins(0, top_margin, 0, 0);
    layout_->setSpacing(entry_gap);
    layout_->setAlignment(Qt::AlignTop | Qt::AlignLeft);
}

void EntryTable::add_entry(const std::string& name)
{
    if (entries_.contains(name))
        throw std::invalid_argument("EntryTable: an entry named \"" + name + "\" exists already");
    if (frame_.isNull())
        throw std::logic_error("EntryTable: the frame of entry \"" + name + "\" is gone");
    auto* entry = new QLineEdit(frame_);
    entry->setPlaceholderText(to_qstring(name));
    // With fixed heights the third entry starts at 8 + 2 * (28 + 6) = 76 pixels.
    entry->setFixedSize(entry_width_, entry_height);
    layout_->addWidget(entry);
    entries_.emplace(name, entry);
}

std::string EntryTable::text(std::string_view name) const
{
    return to_utf8(entry(name)->text());
}

void EntryTable::set_text(std::string_view name, std::string_view text)
{
    entry(name)->setText(to_qstring(text));
}

void EntryTable::clear()
{
    // Destroyed entries are skipped here, where entry() would throw.
    for (const auto& [name, entry] : entries_)
        if (!entry.isNull())
            entry->clear();
}

QLineEdit* EntryTable::entry(std::string_view name) const
{
    const auto found = entries_.find(name);
    if (found == entries_.end())
        throw std::out_of_range("EntryTable: no entry named \"" + std::string(name) + "\"");
    if (found->second.isNull())
        throw std::out_of_range("EntryTable: the entry \"" + std::string(name) + "\" is gone");
    return found->second;
}

}  // namespace tessivar
