#pragma once
// Conversions between the UTF-8 texts and paths of this code and Qt's strings.

#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace tessivar {

// A Qt string from UTF-8 text.
QString to_qstring(std::string_view utf8);

// A Qt string naming the path, right on every platform.
QString path_qstring(const std::filesystem::path& path);

// UTF-8 text from a Qt string.
std::string to_utf8(const QString& text);

}  // namespace tessivar
