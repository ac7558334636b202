/*
 * Collects the table styles from the styles XML once, in the constructor, and answers lookups from
 * that copy without going back to the XML. A name leads to a style id, and an id leads to cell
 * margins gathered along the basedOn chain. Without a styles part both lookups simply find
 * nothing.
 */
#include "styles.hpp"

#include <toolkit/platform/ascii.hpp>

namespace tessivar::docx::detail {

Styles::Styles(const pugi::xml_document* xml)
{
    if (!xml)
        return;
    for (pugi::xml_node style : xml->child("w:styles").children("w:style")) {
        if (std::string_view(style.attribute("w:type").value()) != "table")
            continue;
        const std::string id = style.attribute("w:styleId").value();
        const std::string_view is_default = style.attribute("w:default").value();
        // The first default table style that has an id wins; the type check above keeps defaults
        // of other style types out of it.
        if (default_table_style_.empty() && (is_default == "1" || is_default == "true" || is_default == "on"))
            default_table_style_ = id;
        table_styles_.push_back({.name = style.child("w:name").attribute("w:val").value(),
                                 .id = id,
                                 .based_on = style.child("w:basedOn").attribute("w:val").value(),
                                 .cell_margins = read_margins(style.child("w:tblPr").child("w:tblCellMar"))});
    }
}

std::optional<std::string> Styles::table_style_id(std::string_view name) const
{
    // Exact names are tried over the whole list first, so an earlier style differing in case
    // cannot win.
    for (const TableStyle& style : table_styles_)
        if (style.name == name)
            return style.id;
    for (const TableStyle& style : table_styles_)
        if (ascii_iequals(style.name, name))
            return style.id;
    return std::nullopt;
}

const Styles::TableStyle* Styles::find_id(std::string_view id) const
{
    for (const TableStyle& style : table_styles_)
        if (style.id == id)
            return &style;
    return nullptr;
}

PartialMargins Styles::cell_margins(std::string_view style_id) const
{
    PartialMargins margins;
    const TableStyle* style = find_id(style_id.empty() ? std::string_view(default_table_style_) : style_id);
    // A chain of basedOn is as long as the styles at most; a longer one loops.
    for (std::size_t step = 0; style && step < table_styles_.size(); ++step) {
        // The derived style comes first, so its sides take precedence over those of its bases.
        margins.fill_from(style->cell_margins);
        style = find_id(style->based_on);
    }
    return margins;
}

}  // namespace tessivar::docx::detail
