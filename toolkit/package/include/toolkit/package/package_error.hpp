#pragma once
// The one message style of packages and of the formats on them: what failed, where
// (the file, then the zip entry) and why, joined by "：", as in
// "無法讀取試算表 /清單.xlsx：組件 xl/worksheets/sheet1.xml：XML 格式錯誤（位置 12：…）".

#include <toolkit/errors/error.hpp>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tessivar::package {

// Why a package, or a part of it, could not be read or written (kind package_failed); the file is
// named by whoever catches it.
class PackageError : public Error {
public:
    // A fault of the package as a whole.
    explicit PackageError(std::string_view why);
    // A fault of the zip entry `entry`: "組件 <entry>：<why>".
    PackageError(std::string_view entry, std::string_view why);
};

// `pattern` with every %N (N from 1 to 9) replaced by the N-th of `values`.
std::string fill_pattern(std::string_view pattern, std::initializer_list<std::string_view> values);

// "<what><file>：<why>", the text of an error naming its file: "無法開啟範本 /範本.docx：不是 ZIP 檔案".
std::string failure_text(std::string_view what, const std::filesystem::path& file, std::string_view why);

}  // namespace tessivar::package
