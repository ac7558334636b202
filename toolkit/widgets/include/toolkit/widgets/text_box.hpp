#pragma once
// A read-only multi-line text box for a log: text is appended at the end, each
// piece in a character format of its own, or in the box's when it has none.

#include <QColor>
#include <QTextCharFormat>
#include <QTextEdit>

#include <string>
#include <string_view>

namespace tessivar {

class TextBox : public QTextEdit {
public:
    // The most lines kept; the oldest go first beyond it.
    static constexpr int max_lines = 20000;

    // An empty, read-only box in `parent`; Tab and a click give it the focus, and a drop
    // on it goes to the widgets under it.
    explicit TextBox(QWidget* parent);

    // Appends `text` at the end in `format`. Like a terminal, the box then shows its
    // end, unless the reader had scrolled up from it.
    void append_text(std::string_view text, const QTextCharFormat& format = {});

    // Appends `text` and a line end, as append_text does.
    void append_line(std::string_view text, const QTextCharFormat& format = {});

    // The whole text, lines ended by "\n".
    std::string plain_text() const;

    // The colour the character at `position` is drawn in.
    QColor foreground_at(int position) const;
};

}  // namespace tessivar
