/*
 * Writes character formatting into runs and layout into paragraphs as WordprocessingML properties.
 * Each setter finds or creates the properties element, then the child it needs, and overwrites
 * only its own attributes, so repeated calls replace the value and leave other formatting in
 * place. The order tables passed to ensure_child matter because the schema fixes the sequence of
 * these children.
 */
#include "formatting.hpp"

#include "text.hpp"
#include "xml.hpp"

#include <string>

namespace tessivar::docx::detail {
namespace {

// The schema wants w:rPr ahead of the run's content, hence ensure_first_child.
pugi::xml_node run_fonts(pugi::xml_node run)
{
    return ensure_child(ensure_first_child(run, "w:rPr"), "w:rFonts", run_properties_order);
}

std::string_view alignment_value(Alignment alignment)
{
    // WordprocessingML calls justified text "both". Left shares the final return, which also
    // covers values outside the enumeration.
    switch (alignment) {
    case Alignment::center: return "center";
    case Alignment::right: return "right";
    case Alignment::justify: return "both";
    case Alignment::left: break;
    }
    return "left";
}

}  // namespace

void set_latin_font(pugi::xml_node run, std::string_view name)
{
    const std::string safe = xml_safe(name);
    pugi::xml_node fonts = run_fonts(run);
    set_attribute(fonts, "w:ascii", safe);
    set_attribute(fonts, "w:hAnsi", safe);
    fonts.remove_attribute("w:asciiTheme");
    fonts.remove_attribute("w:hAnsiTheme");
}

void set_east_asian_font(pugi::xml_node run, std::string_view name)
{
    pugi::xml_node fonts = run_fonts(run);
    set_attribute(fonts, "w:eastAsia", xml_safe(name));
    fonts.remove_attribute("w:eastAsiaTheme");
}

// Half-points allow sizes such as 10.5 pt, written as 21. Complex scripts take their size from
// w:szCs, so both are set.
void set_font_size(pugi::xml_node run, Length size)
{
    pugi::xml_node properties = ensure_first_child(run, "w:rPr");
    set_attribute(ensure_child(properties, "w:sz", run_properties_order), "w:val", size.half_points());
    set_attribute(ensure_child(properties, "w:szCs", run_properties_order), "w:val", size.half_points());
}

void set_paragraph_alignment(pugi::xml_node paragraph, Alignment alignment)
{
    pugi::xml_node properties = ensure_first_child(paragraph, "w:pPr");
    set_attribute(ensure_child(properties, "w:jc", paragraph_properties_order), "w:val", alignment_value(alignment));
}

void set_exact_line_spacing(pugi::xml_node paragraph, Length line)
{
    pugi::xml_node properties = ensure_first_child(paragraph, "w:pPr");
    pugi::xml_node spacing = ensure_child(properties, "w:spacing", paragraph_properties_order);
    set_attribute(spacing, "w:line", line.twips());
    // Without this rule Word would read w:line as 240ths of a line instead of twips.
    set_attribute(spacing, "w:lineRule", "exact");
}

}  // namespace tessivar::docx::detail
