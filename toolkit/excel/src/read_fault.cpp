/*
 * Makes the text of a ReadFault by putting values into the places "%1" to "%9" of a pattern.
 * Inserted values are not scanned again, so a "%1" inside a part's name stays as it is.
 */
#include "read_fault.hpp"

namespace tessivar::excel {

std::string fill_pattern(std::string_view pattern, std::initializer_list<std::string_view> values)
{
    std::string text;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool placeholder = pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1'
                                 && pattern[i + 1] <= '9';
        // "%1" takes values[0]. A number without a value, such as "%2" with one value given, is
        // copied literally, as is a lone "%".
        const auto index = placeholder ? static_cast<std::size_t>(pattern[i + 1] - '1') : values.size();
        if (index < values.size()) {
            text += values.begin()[index];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

ReadFault::ReadFault(std::string_view pattern, std::initializer_list<std::string_view> values)
    : std::runtime_error(fill_pattern(pattern, values))
{
}

}  // namespace tessivar::excel
