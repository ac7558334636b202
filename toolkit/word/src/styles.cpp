#include "styles.hpp"

#include <tessivar/ascii.hpp>

namespace tessivar::docx::detail {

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
        if (ascii_iequals(style_name, name))
            return id;
    return std::nullopt;
}

}  // namespace tessivar::docx::detail
