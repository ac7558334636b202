#pragma once
// The styles part (`word/styles.xml`): table styles found by their name, and
// the cell margins they give.

#include "cell_margins.hpp"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tessivar::docx::detail {

class Styles {
public:
    // The table styles of `xml`; none when there is no styles part.
    explicit Styles(const pugi::xml_document* xml);
    // The style id of the table style named `name` (its `w:name`), matched exactly or else
    // without regard to ASCII case, since Word writes some built-in names in lower case.
    std::optional<std::string> table_style_id(std::string_view name) const;
    // The cell margins (`w:tblCellMar`) of the table style `style_id`, side by side from it or
    // the styles it is based on; of the default table style when `style_id` is empty.
    PartialMargins cell_margins(std::string_view style_id) const;

private:
    struct TableStyle {
        std::string name;
        std::string id;
        std::string based_on;
        PartialMargins cell_margins;
    };
    const TableStyle* find_id(std::string_view id) const;

    std::vector<TableStyle> table_styles_;
    std::string default_table_style_;
};

}  // namespace tessivar::docx::detail
