/*
 * Helpers over pugixml for editing WordprocessingML, where the order of child elements matters.
 * The name lists give that order, and ensure_child consults them to place a new element among its
 * siblings. The other helpers read and write attributes, resolve and declare namespace prefixes,
 * and find or remove children.
 */
#include "xml.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace tessivar::docx::detail {
namespace {

// In these lists position carries the meaning: ensure_child puts a new element before the first
// sibling whose name comes later in the list. A misplaced name would therefore yield elements out
// of the schema's order.
constexpr std::string_view paragraph_properties[] = {
    "w:pStyle", "w:keepNext", "w:keepLines", "w:pageBreakBefore", "w:framePr", "w:widowControl",
    "w:numPr", "w:suppressLineNumbers", "w:pBdr", "w:shd", "w:tabs", "w:suppressAutoHyphens",
    "w:kinsoku", "w:wordWrap", "w:overflowPunct", "w:topLinePunct", "w:autoSpaceDE", "w:autoSpaceDN",
    "w:bidi", "w:adjustRightInd", "w:snapToGrid", "w:spacing", "w:ind", "w:contextualSpacing",
    "w:mirrorIndents", "w:suppressOverlap", "w:jc", "w:textDirection", "w:textAlignment",
    "w:textboxTightWrap", "w:outlineLvl", "w:divId", "w:cnfStyle", "w:rPr", "w:sectPr", "w:pPrChange",
};
constexpr std::string_view run_properties[] = {
    "w:rStyle", "w:rFonts", "w:b", "w:bCs", "w:i", "w:iCs", "w:caps", "w:smallCaps", "w:strike",
    "w:dstrike", "w:outline", "w:shadow", "w:emboss", "w:imprint", "w:noProof", "w:snapToGrid",
    "w:vanish", "w:webHidden", "w:color", "w:spacing", "w:w", "w:kern", "w:position", "w:sz", "w:szCs",
    "w:highlight", "w:u", "w:effect", "w:bdr", "w:shd", "w:fitText", "w:vertAlign", "w:rtl", "w:cs",
    "w:em", "w:lang", "w:eastAsianLayout", "w:specVanish", "w:oMath", "w:rPrChange",
};
constexpr std::string_view cell_properties[] = {
    "w:cnfStyle", "w:tcW", "w:gridSpan", "w:hMerge", "w:vMerge", "w:tcBorders", "w:shd", "w:noWrap",
    "w:tcMar", "w:textDirection", "w:tcFitText", "w:vAlign", "w:hideMark", "w:headers", "w:cellIns",
    "w:cellDel", "w:cellMerge", "w:tcPrChange",
};
// The row properties are a free choice; only the change-tracking ones must come last.
constexpr std::string_view row_properties[] = {
    "w:cnfStyle", "w:divId", "w:gridBefore", "w:gridAfter", "w:wBefore", "w:wAfter", "w:cantSplit",
    "w:trHeight", "w:tblHeader", "w:tblCellSpacing", "w:jc", "w:hidden", "w:ins", "w:del", "w:trPrChange",
};
constexpr std::string_view table_properties[] = {
    "w:tblStyle", "w:tblpPr", "w:tblOverlap", "w:bidiVisual", "w:tblStyleRowBandSize",
    "w:tblStyleColBandSize", "w:tblW", "w:jc", "w:tblCellSpacing", "w:tblInd", "w:tblBorders", "w:shd",
    "w:tblLayout", "w:tblCellMar", "w:tblLook", "w:tblCaption", "w:tblDescription", "w:tblPrChange",
};
// With this list a new w:trPr lands after w:tblPrEx but before the first w:tc.
constexpr std::string_view row_children[] = {
    "w:tblPrEx", "w:trPr", "w:tc", "w:customXml", "w:sdt", "w:bookmarkStart", "w:bookmarkEnd",
};

}  // namespace

const std::span<const std::string_view> paragraph_properties_order{paragraph_properties};
const std::span<const std::string_view> run_properties_order{run_properties};
const std::span<const std::string_view> cell_properties_order{cell_properties};
const std::span<const std::string_view> row_properties_order{row_properties};
const std::span<const std::string_view> table_properties_order{table_properties};
const std::span<const std::string_view> row_children_order{row_children};

// The type test keeps out nodes that are not elements but carry a name, such as processing
// instructions.
bool named(pugi::xml_node node, std::string_view name)
{
    return node.type() == pugi::node_element && name == node.name();
}

// Text and comments after the last element are passed over; without any element the result is an
// empty node.
pugi::xml_node last_element(pugi::xml_node parent)
{
    for (pugi::xml_node node = parent.last_child(); node; node = node.previous_sibling())
        if (node.type() == pugi::node_element)
            return node;
    return {};
}

// For elements that must lead their parent, such as w:tcPr in a cell. One that already exists is
// returned where it stands.
pugi::xml_node ensure_first_child(pugi::xml_node parent, const char* name)
{
    pugi::xml_node child = parent.child(name);
    return child ? child : parent.prepend_child(name);
}

// Returns the existing child, or creates it in its place. Asked for w:gridSpan in a w:tcPr that
// holds w:tcW and w:vAlign, it passes w:tcW, finds w:vAlign later in the order and inserts before
// it. When no later sibling exists, or `name` is not in `order`, the child goes to the end.
pugi::xml_node ensure_child(pugi::xml_node parent, const char* name, std::span<const std::string_view> order)
{
    if (pugi::xml_node child = parent.child(name))
        return child;
    const auto position = std::find(order.begin(), order.end(), std::string_view(name));
    if (position != order.end()) {
        for (pugi::xml_node sibling = parent.first_child(); sibling; sibling = sibling.next_sibling()) {
            if (sibling.type() != pugi::node_element)
                continue;
            // Siblings whose names are not in the list never match here and are stepped over.
            if (std::find(position + 1, order.end(), std::string_view(sibling.name())) != order.end())
                return parent.insert_child_before(name, sibling);
        }
    }
    return parent.append_child(name);
}

void set_attribute(pugi::xml_node node, const char* name, std::string_view value)
{
    pugi::xml_attribute attribute = node.attribute(name);
    if (!attribute)
        attribute = node.append_attribute(name);
    // The length is passed along because a string_view need not end in a NUL.
    attribute.set_value(value.data(), value.size());
}

void set_attribute(pugi::xml_node node, const char* name, std::int64_t value)
{
    set_attribute(node, name, std::to_string(value));
}

std::int64_t attribute_number(pugi::xml_node node, const char* name, std::int64_t fallback)
{
    const char* text = node.attribute(name).value();
    const char* end = text + std::strlen(text);
    std::int64_t value = 0;
    const auto [last, error] = std::from_chars(text, end, value);
    // The whole value must be a number that fits: "12pt", "1.5", an overflowing value and a
    // missing attribute, which reads as empty text, all give the fallback.
    return error == std::errc{} && last == end && last != text ? value : fallback;
}

// Looks up what `prefix` is bound to, from `node` outwards, so the nearest declaration wins as XML
// demands. An empty prefix asks for the default namespace, and an empty result means unbound. The
// view points into the tree.
std::string_view namespace_for(pugi::xml_node node, std::string_view prefix)
{
    const std::string declaration = prefix.empty() ? "xmlns" : "xmlns:" + std::string(prefix);
    for (; node; node = node.parent())
        if (pugi::xml_attribute bound = node.attribute(declaration.c_str()))
            return bound.value();
    return {};
}

std::string_view namespace_of(pugi::xml_node element)
{
    const std::string_view name = element.name();
    const auto colon = name.find(':');
    // A name without a colon belongs to the default namespace, hence the empty prefix.
    return namespace_for(element, colon == std::string_view::npos ? std::string_view{} : name.substr(0, colon));
}

// Returns a prefix that stands for `uri` at `root`, reusing a declaration found there and adding
// one otherwise. An empty result means that `uri` is the default namespace, so element names take
// no prefix.
std::string bind_prefix(pugi::xml_node root, std::string_view uri, std::string_view preferred)
{
    for (pugi::xml_attribute attribute : root.attributes()) {
        const std::string_view name = attribute.name();
        if (attribute.value() != uri)
            continue;
        if (name == "xmlns")
            return {};
        // Six is the length of "xmlns:"; the rest of the name is the prefix.
        if (name.starts_with("xmlns:"))
            return std::string(name.substr(6));
    }
    std::string prefix(preferred);
    // A prefix bound to another namespace must not be redeclared, as names using it would change
    // meaning. If "x" is taken, "x1" is tried, then "x2", until one is free.
    for (int number = 1; !namespace_for(root, prefix).empty(); ++number)
        prefix = std::string(preferred) + std::to_string(number);
    set_attribute(root, ("xmlns:" + prefix).c_str(), uri);
    return prefix;
}

void remove_children_except(pugi::xml_node parent, std::string_view keep)
{
    for (pugi::xml_node child = parent.first_child(); child;) {
        // Taken before the removal, which makes `child` unusable. Text and comments are removed as
        // well, since named() accepts elements only.
        const pugi::xml_node next = child.next_sibling();
        if (!named(child, keep))
            parent.remove_child(child);
        child = next;
    }
}

}  // namespace tessivar::docx::detail
