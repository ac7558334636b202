#include "engine/download/address_table.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "download_texts.hpp"
#include "engine/fetch/url.hpp"
#include "engine/core/text.hpp"
#include "engine/core/utf8.hpp"

namespace morlain {

namespace {

namespace texts = download_texts;

// One row: its test on the number, and the forms of what it gives. In a form, text in braces
// is a piece of the number written as a Python index or slice: {-1} is its last character,
// {2:-1} the number without its first two and its last character, {2:} and {:2} slices open
// at one end.
struct Row {
    std::string_view office{};                 // the number contains this
    std::array<std::string_view, 4> any_of{};  // and, when any is given, at least one of these
    std::string_view last{};                   // and, when given, ends in this character
    std::string_view diagnostic{};             // the row's line is this followed by the number, when given
    std::string_view address{};                // the address after the folder's; "" for no address
    std::string_view second_form{};            // the CN second form after the folder's, when given
};

constexpr std::array<Row, 23> rows{{
    {.office = "TW", .last = "S", .address = "/pdf/TWDN-{2:-1}.pdf"},
    {.office = "TW", .last = "U", .address = "/pdf/TWBN-{2:-1}.pdf"},
    {.office = "TW", .address = "/pdf/TW{-1}N-{2:-1}.pdf"},
    {.office = "CN", .any_of = {"U"}, .address = "/CNB-{2:-1}.pdf", .second_form = "/CNB-{2:}.pdf"},
    {.office = "CN", .any_of = {"S"}, .address = "/CND-{2:}.pdf", .second_form = "/CN{-1}-{2:-1}.pdf"},
    {.office = "CN", .address = "/CN{-1}-{2:}.pdf", .second_form = "/CN{-1}-{2:-1}.pdf"},
    {.office = "US", .any_of = {"A1"}, .address = "/US{-2}-{2:}.pdf"},
    {.office = "US", .any_of = {"A2"}, .address = "/US{-2}-{2:}.pdf"},
    {.office = "US", .any_of = {"B1"}, .address = "/US{-2}-{2:-2}.pdf"},
    {.office = "US", .any_of = {"B2"}, .address = "/US{-2}-{2:-2}.pdf"},
    {.office = "US", .last = "S", .address = "/USD-{2:-1}.pdf"},
    {.office = "US", .last = "A", .address = "/USB-{2:-1}.pdf"},
    {.office = "US", .diagnostic = texts::us_address_error, .address = "/USB-{2:-1}.pdf"},
    {.office = "JP", .any_of = {"A"}, .address = "/JPA-{2:}.pdf"},
    {.office = "JP", .any_of = {"B2"}, .address = "/JPB-{2:}.pdf"},
    {.office = "JP", .any_of = {"S"}, .address = "/JPDP-{2:}.pdf"},
    {.office = "JP", .diagnostic = texts::jp_address_error},
    {.office = "EP", .any_of = {"A1", "A2", "B1", "B2"}, .address = "/EPA-{2:}.pdf"},
    {.office = "EP", .address = "/EPDP-{2:}.pdf"},
    {.office = "KR", .last = "S", .address = "/KRD-{2:-1}.pdf"},
    {.office = "KR", .address = "/KR{-1}-{2:-1}.pdf"},
    {.office = "WO", .address = "/WO{-2}-{2:}.pdf"},
    {.address = "/{:2}{-1}-{2:}.pdf"},
}};

constexpr bool is_signed_number(std::string_view text)
{
    if (text.starts_with('-'))
        text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Every brace of a form holds an index, or a slice whose ends may be left out.
constexpr bool well_formed(std::string_view form)
{
    for (std::size_t open = form.find('{'); open != std::string_view::npos; open = form.find('{')) {
        const std::size_t close = form.find('}', open);
        if (close == std::string_view::npos || form.substr(0, open).find('}') != std::string_view::npos)
            return false;
        const std::string_view content = form.substr(open + 1, close - open - 1);
        const std::size_t colon = content.find(':');
        if (colon == std::string_view::npos) {
            if (!is_signed_number(content))
                return false;
        } else {
            const std::string_view from = content.substr(0, colon);
            const std::string_view to = content.substr(colon + 1);
            if ((!from.empty() && !is_signed_number(from)) || (!to.empty() && !is_signed_number(to)))
                return false;
        }
        form.remove_prefix(close + 1);
    }
    return form.find('}') == std::string_view::npos;
}

static_assert(std::all_of(rows.begin(), rows.end(),
                          [](const Row& row) { return well_formed(row.address) && well_formed(row.second_form); }));
static_assert(rows.back().office.empty() && rows.back().any_of[0].empty() && rows.back().last.empty(),
              "the last row must hold for every number");

// A publication number seen as code points, indexed as Python indexes a text.
class PublicationNumber {
public:
    explicit PublicationNumber(const std::string& text) : text_(text), characters_(utf8::code_points(text)) {}

    std::string_view text() const { return text_; }
    bool ends_with(std::string_view character) const { return !characters_.empty() && characters_.back() == character; }

    std::string at(long index) const
    {
        const long size = length();
        const long position = index < 0 ? index + size : index;
        if (position < 0 || position >= size)
            throw std::out_of_range(std::string(texts::no_character_start) + std::string(text_) +
                                    std::string(texts::no_character_middle) + std::to_string(index) +
                                    std::string(texts::no_character_end));
        return std::string(characters_[static_cast<std::size_t>(position)]);
    }

    std::string slice(std::optional<long> from, std::optional<long> to) const
    {
        const long begin = clamped(from.value_or(0));
        const long end = clamped(to.value_or(length()));
        std::string part;
        for (long i = begin; i < end; ++i)
            part += characters_[static_cast<std::size_t>(i)];
        return part;
    }

private:
    long length() const { return static_cast<long>(characters_.size()); }
    long clamped(long position) const
    {
        return std::clamp(position < 0 ? position + length() : position, 0L, length());
    }

    std::string_view text_;
    std::vector<std::string_view> characters_;
};

bool holds(const Row& row, const PublicationNumber& number)
{
    const bool any = std::any_of(row.any_of.begin(), row.any_of.end(),
                                 [&](std::string_view part) { return !part.empty() && contains(number.text(), part); });
    const bool none_given =
        std::all_of(row.any_of.begin(), row.any_of.end(), [](std::string_view part) { return part.empty(); });
    return contains(number.text(), row.office) && (none_given || any) &&
           (row.last.empty() || number.ends_with(row.last));
}

std::optional<long> number_in(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// The piece of the number that a brace's content names.
std::string piece(std::string_view content, const PublicationNumber& number)
{
    const std::size_t colon = content.find(':');
    if (colon == std::string_view::npos)
        return number.at(*number_in(content));
    return number.slice(number_in(content.substr(0, colon)), number_in(content.substr(colon + 1)));
}

// A piece of the number as its address holds it: an ASCII character outside RFC 3986's unreserved
// set percent-encoded, so that "#", "?", "/" or "%" cannot end the path or escape a byte; characters
// past ASCII stay as they are, named so in the address and the PDF's file name, and encoded only
// when the request is sent.
std::string in_address(const std::string& piece)
{
    std::string held;
    for (const std::string_view character : utf8::code_points(piece))
        held += character.size() == 1 ? http::percent_encoded(character) : std::string(character);
    return held;
}

std::string expanded(std::string_view form, const std::string& folder_url, const PublicationNumber& number)
{
    std::string address = folder_url;
    while (!form.empty()) {
        const std::size_t open = form.find('{');
        address += form.substr(0, open);
        if (open == std::string_view::npos)
            break;
        const std::size_t close = form.find('}', open);
        address += in_address(piece(form.substr(open + 1, close - open - 1), number));
        form.remove_prefix(close + 1);
    }
    return address;
}

std::optional<std::string> built(std::string_view form, const std::string& folder_url,
                                 const PublicationNumber& number)
{
    if (form.empty())
        return std::nullopt;
    return expanded(form, folder_url, number);
}

}  // namespace

SpecificationAddress specification_address(const std::string& folder_url, const std::string& number)
{
    const PublicationNumber publication(number);
    const Row& row =
        *std::find_if(rows.begin(), rows.end(), [&](const Row& candidate) { return holds(candidate, publication); });
    SpecificationAddress result{
        .address = built(row.address, folder_url, publication),
        .second_form = built(row.second_form, folder_url, publication),
        .diagnostic_line = std::nullopt,
    };
    if (!row.diagnostic.empty())
        result.diagnostic_line = std::string(row.diagnostic) + number;
    return result;
}

}  // namespace morlain
