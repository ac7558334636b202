/*
 * A read-only plain-text box whose content is added in code, each piece with its own character
 * format. Appended lines go through the same path as other text, and the view follows new text
 * only if it already stood at the end. The text and the colour in effect at a position can be read
 * back.
 */
#include <toolkit/widgets/text_box.hpp>

#include <toolkit/widgets/qt_text.hpp>

#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace tessivar {

TextBox::TextBox(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    document()->setMaximumBlockCount(max_lines);
    // Tab reaches the box, whose text the keys then scroll, select and copy; drops go past it.
    setFocusPolicy(Qt::StrongFocus);
    setAcceptDrops(false);
    viewport()->setAcceptDrops(false);
}

void TextBox::append_text(std::string_view text, const QTextCharFormat& format)
{
    QScrollBar* scroll = verticalScrollBar();
    // Read before inserting: new text raises the maximum, so a later test would take a view at the
    // end for one scrolled up.
    const bool end_in_view = scroll->value() >= scroll->maximum();
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(to_qstring(text), format);
    if (end_in_view)
        scroll->setValue(scroll->maximum());
}

void TextBox::append_line(std::string_view text, const QTextCharFormat& format)
{
    std::string line(text);
    line += '\n';
    append_text(line, format);
}

std::string TextBox::plain_text() const
{
    return to_utf8(toPlainText());
}

QColor TextBox::foreground_at(int position) const
{
    QTextCursor cursor(document());
    // A cursor reports the format of the character before it, so position 0 is read with the
    // cursor at 1.
    cursor.setPosition(position + 1);
    const QTextCharFormat format = cursor.charFormat();
    return format.hasProperty(QTextFormat::ForegroundBrush) ? format.foreground().color()
                                                            : palette().color(QPalette::Text);
}

}  // namespace tessivar
