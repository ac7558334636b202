#include "styles.hpp"

#include <algorithm>
#include <cctype>

namespace tessivar::docx::detail {
namespace {

bool same_ignoring_case(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

Styles::Styles(const pugi::xml_document* xml)
{
    if (!xml)
        return;
    for (pugi::xml_node style : xml->child("w:styles").children("w:style"))
        if (std::string_view(style.attribute("w:type").value()) == "table")
            table_styles_.emplace_back(style.child("w:name").attribute("w:val").value(),
                                       style.attribute("w:styleId").value());
}

std::optional<std::string> Styles::table_style_id(std::string_view name) const
{
    for (const auto& [style_name, id] : table_styles_)
        if (style_name == name)
            return id;
    for (const auto& [style_name, id] : table_styles_)
        if (same_ignoring_case(style_name, name))
            return id;
    return std::nullopt;
}

}  // namespace tessivar::docx::detail
