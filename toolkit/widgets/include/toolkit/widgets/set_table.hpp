#pragma once
// The entry table: named one-line entries, one below the other, on a frame.

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include <map>
#include <string>
#include <string_view>

namespace tessivar {

class Set_Table {
public:
    // A table laying out its entries on `frame`, which must have no layout yet;
    // entries are `entry_width` pixels wide.
    explicit Set_Table(QWidget* frame, int entry_width = 335);

    // Appends an empty entry keyed by `name`, showing the name while it is empty;
    // throws std::invalid_argument when the table has an entry of that name.
    void add_entry_name(const std::string& name);

    // The entry's text; throws std::out_of_range naming an unknown entry.
    std::string get(std::string_view name) const;

    // Replaces the entry's text; throws std::out_of_range naming an unknown entry.
    void set(std::string_view name, std::string_view text);

    // Empties every entry.
    void delete_all();

    // The entry's widget; throws std::out_of_range naming an unknown entry.
    QLineEdit* entry(std::string_view name) const;

private:
    QPointer<QWidget> frame_;
    QVBoxLayout* layout_;
    int entry_width_;
    std::map<std::string, QPointer<QLineEdit>, std::less<>> entries_;
};

}  // namespace tessivar
