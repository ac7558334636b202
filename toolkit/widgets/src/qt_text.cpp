/*
 * Converts text and paths between UTF-8 and QString.
 */
#include <toolkit/widgets/qt_text.hpp>
#include <toolkit/platform/utf8_path.hpp>

namespace tessivar {

QString to_qstring(std::string_view utf8)
{
    // The size is passed because a string_view need not end in a null.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString path_qstring(const std::filesystem::path& path)
{
    return to_qstring(utf8_of(path));
}

std::string to_utf8(const QString& text)
{
    return text.toStdString();
}


}  // namespace tessivar
