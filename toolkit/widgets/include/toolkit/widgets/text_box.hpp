#pragma once
// A multi-line text box for a log: text is appended at the end, optionally
// under a named tag whose colour can be set, also after the text is in.

#include <QColor>
#include <QTextEdit>

#include <map>
#include <string>
#include <string_view>

namespace tessivar {

class Text_Box : public QTextEdit {
public:
    // The most lines kept; the oldest go first beyond it.
    static constexpr int max_lines = 20000;

    // An empty, read-only box in `parent`.
    explicit Text_Box(QWidget* parent);

    // Appends `text` at the end, under `tag` when one is named. Like a terminal, the box
    // then shows its end, unless the reader had scrolled up from it.
    void insert_end(std::string_view text, std::string_view tag = {});

    // Removes all text.
    void delete_all();

    // Colours all text under `tag`, present and to come.
    void tag_config(std::string_view tag, const QColor& foreground);

    // The whole text, lines ended by "\n".
    std::string text() const;

    // The colour the character at `position` is drawn in.
    QColor foreground_at(int position) const;

private:
    std::map<std::string, QColor, std::less<>> tag_colors_;
};

}  // namespace tessivar
