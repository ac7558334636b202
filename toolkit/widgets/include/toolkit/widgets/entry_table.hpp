#pragma once
// The entry table: named one-line entries, one below the other, on a frame.

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <map>
#include <string>
#include <string_view>

namespace tessivar {

class EntryTable {
public:
    // A table laying out its entries on `frame`, which must have no layout yet;
    // entries are `entry_width` pixels wide.
    explicit EntryTable(QWidget* frame, int entry_width = 335);

    // Appends an empty entry keyed by `name`, its placeholder text the name;
    // throws std::invalid_argument when the table has an entry of that name.
    void add_entry(const std::string& name);

    // The entry's text; throws std::out_of_range naming an unknown entry.
    std::string text(std::string_view name) const;

    // Replaces the entry's text; throws std::out_of_range naming an unknown entry.
    void set_text(std::string_view name, std::string_view text);

    // Empties every entry.
    void clear();

    // The entry's widget; throws std::out_of_range naming an unknown entry.
    QLineEdit* entry(std::string_view name) const;

private:
    QPointer<QWidget> frame_;
    QVBoxLayout* layout_;
    int entry_width_;
    std::map<std::string, QPointer<QLineEdit>, std::less<>> entries_;
};

}  // namespace tessivar
