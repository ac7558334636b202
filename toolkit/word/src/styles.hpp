#pragma once
// The styles part (`word/styles.xml`): table styles found by their name.

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessivar::docx::detail {

class Styles {
public:
    // The table styles of `xml`; none when there is no styles part.
    explicit Styles(const pugi::xml_document* xml);
    // The style id of the table style named `name` (its `w:name`), matched exactly or else
    // without regard to ASCII case, since Word writes some built-in names in lower case.
    std::optional<std::string> table_style_id(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> table_styles_;   // name, id
};

}  // namespace tessivar::docx::detail
