#include <toolkit/widgets/text_box.hpp>

#include <toolkit/widgets/qt_text.hpp>

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <utility>
#include <vector>

namespace tessivar {
namespace {

constexpr int tag_property = QTextFormat::UserProperty + 1;

}  // namespace

Text_Box::Text_Box(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    document()->setMaximumBlockCount(max_lines);
}

void Text_Box::insert_end(std::string_view text, std::string_view tag)
{
    QTextCharFormat format;
    if (!tag.empty()) {
        format.setProperty(tag_property, to_qstring(tag));
        if (const auto color = tag_colors_.find(tag); color != tag_colors_.end())
            format.setForeground(color->second);
    }
    QScrollBar* scroll = verticalScrollBar();
    const bool end_in_view = scroll->value() >= scroll->maximum();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(to_qstring(text), format);
    if (end_in_view)
        scroll->setValue(scroll->maximum());
}

void Text_Box::delete_all()
{
    clear();
}

void Text_Box::tag_config(std::string_view tag, const QColor& foreground)
{
    tag_colors_.insert_or_assign(std::string(tag), foreground);

    const QString name = to_qstring(tag);
    std::vector<std::pair<int, int>> ranges;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment)
            if (fragment.fragment().charFormat().property(tag_property).toString() == name)
                ranges.emplace_back(fragment.fragment().position(), fragment.fragment().length());

    QTextCharFormat color;
    color.setForeground(foreground);
    for (const auto& [position, length] : ranges) {
        QTextCursor cursor(document());
        cursor.setPosition(position);
        cursor.setPosition(position + length, QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(color);
    }
}

std::string Text_Box::text() const
{
    return to_utf8(toPlainText());
}

QColor Text_Box::foreground_at(int position) const
{
    QTextCursor cursor(document());
    cursor.setPosition(position + 1);
    const QTextCharFormat format = cursor.charFormat();
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                            : palette().color(QPalette::Text);
}

}  // namespace tessivar
