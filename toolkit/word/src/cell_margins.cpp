/*
 * Reads the margins that one level of a document gives and merges levels, nearest first. Each side
 * stays an empty optional until some level gives it, so fill_from must be called from the inner
 * level outwards, and or_word_defaults comes last.
 */
#include "cell_margins.hpp"

#include "xml.hpp"

#include <string_view>

namespace tessivar::docx::detail {
namespace {

constexpr std::int64_t word_side_margin_twips = 108;

std::optional<Length> side(pugi::xml_node margins, const char* name, const char* other_name = nullptr)
{
    pugi::xml_node element = margins.child(name);
    // The second name counts only when the first element is absent, not when that one holds an
    // unusable width.
    if (!element && other_name)
        element = margins.child(other_name);
    if (!element)
        return std::nullopt;
    const std::string_view type = element.attribute("w:type").value();
    if (type == "nil")
        return Length{};
    if (!type.empty() && type != "dxa")
        return std::nullopt;
    const std::int64_t twips = attribute_number(element, "w:w", -1);
    // A negative width counts as not given, while 0 is a real margin that outer levels cannot
    // replace.
    return twips >= 0 ? std::optional(Length::from_twips(twips)) : std::nullopt;
}

}  // namespace

void PartialMargins::fill_from(const PartialMargins& outer)
{
    // With left 200 here and outer left 50 and top 30, the result is left 200 and top 30.
    for (auto [mine, theirs] : {std::pair{&top, &outer.top}, {&left, &outer.left}, {&bottom, &outer.bottom},
                                {&right, &outer.right}})
        if (!*mine)
            *mine = *theirs;
}

CellMargins PartialMargins::or_word_defaults() const
{
    const Length side_default = Length::from_twips(word_side_margin_twips);
    return {.top = top.value_or(Length{}),
            .left = left.value_or(side_default),
            .bottom = bottom.value_or(Length{}),
            .right = right.value_or(side_default)};
}

PartialMargins read_margins(pugi::xml_node margins)
{
    return {.top = side(margins, "w:top"),
            .left = side(margins, "w:left", "w:start"),
            .bottom = side(margins, "w:bottom"),
            .right = side(margins, "w:right", "w:end")};
}

}  // namespace tessivar::docx::detail
