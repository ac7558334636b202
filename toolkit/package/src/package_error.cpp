/*
 * Composes the message texts of package errors: the constructors put the entry and the reason
 * together, fill_pattern sets values into a pattern, and failure_text adds the file.
 */
#include <toolkit/package/package_error.hpp>

#include <toolkit/platform/utf8_path.hpp>

namespace tessivar::package {
namespace {

constexpr std::string_view separator = "：";
constexpr std::string_view entry_label = "組件 ";

}  // namespace

PackageError::PackageError(std::string_view why) : Error(ErrorKind::package_failed, std::string(why)) {}

PackageError::PackageError(std::string_view entry, std::string_view why)
    : Error(ErrorKind::package_failed, std::string(entry_label).append(entry).append(separator).append(why))
{
}

std::string fill_pattern(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1'
                                 && pattern[i + 1] <= '9';
        // "%1" gives index 0. Whatever is no placeholder gets values.size(), which fails the next
        // test and is copied as written, as is a %N without a value: "%1-%2" with only "12" gives
        // "12-%2".
        const auto index = placeholder ? static_cast<std::size_t>(pattern[i + 1] - '1') : values.size();
        if (index < values.size()) {
            text += values.begin()[index];
            // Skips the digit, the loop itself the "%"; inserted values are not scanned again.
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

std::string failure_text(std::string_view what, const std::filesystem::path& file, std::string_view why)
{
    return std::string(what).append(utf8_of(file)).append(separator).append(why);
}

}  // namespace tessivar::package
