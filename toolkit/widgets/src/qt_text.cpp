#include <tessivar/qt_text.hpp>

namespace tessivar {

QString to_qstring(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString path_qstring(const std::filesystem::path& path)
{
    return to_qstring(path_utf8(path));
}

std::string to_utf8(const QString& text)
{
    return text.toStdString();
}

std::string path_utf8(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace tessivar
