#include "engine/fetch/decode.hpp"

#include <uchardet.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "charset_conversion.hpp"
#include "engine/core/utf8.hpp"
#include "wide_units.hpp"

namespace morlain::http {

namespace {

struct DetectorCleanup {
    void operator()(uchardet_t detector) const noexcept { uchardet_delete(detector); }
};
using Detector = std::unique_ptr<std::remove_pointer_t<uchardet_t>, DetectorCleanup>;

// The charset uchardet names for the bytes, or "" when it cannot tell.
std::string detect_charset(std::string_view bytes)
{
    const Detector detector(uchardet_new());
    if (!detector || uchardet_handle_data(detector.get(), bytes.data(), bytes.size()) != 0)
        return {};
    uchardet_data_end(detector.get());
    const char* charset = uchardet_get_charset(detector.get());
    return charset ? charset : "";
}

// Text detected as one of these charsets is in practice written in its wider superset,
// which browsers decode it as too.
std::string converter_name(const std::string& charset)
{
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> supersets{{
        {"BIG5", "CP950"},
        {"GB2312", "GB18030"},
        {"GBK", "GB18030"},
        {"SHIFT_JIS", "CP932"},
        {"ISO-8859-1", "WINDOWS-1252"},
    }};
    for (const auto& [name, superset] : supersets)
        if (charset == name)
            return std::string(superset);
    return charset;
}

// How a charset of the UTF-16 and UTF-32 family is read: in the byte order its byte order mark
// (or else its name) gives, the mark itself dropped.
struct WideForm {
    std::size_t unit;  // bytes per code unit
    detail::ByteOrder order;
    std::size_t mark;  // bytes of the byte order mark at the start, 0 when none
};

std::optional<WideForm> wide_form(const std::string& charset, std::string_view bytes)
{
    static constexpr std::array<std::size_t, 2> units{2, 4};
    for (const std::size_t unit : units) {
        const std::string family = "UTF-" + std::to_string(unit * 8);
        if (!charset.starts_with(family))
            continue;
        // U+FEFF in the unit's width: FF FE (00 00) little-endian, (00 00) FE FF big-endian.
        std::string little_mark = "\xFF\xFE";
        little_mark.resize(unit, '\0');
        const std::string big_mark(little_mark.rbegin(), little_mark.rend());
        if (bytes.starts_with(little_mark))
            return WideForm{unit, detail::ByteOrder::little_endian, unit};
        if (bytes.starts_with(big_mark))
            return WideForm{unit, detail::ByteOrder::big_endian, unit};
        // Without a mark the name's order holds, else big-endian, as RFC 2781 says.
        const bool little = charset == family + "LE";
        return WideForm{unit, little ? detail::ByteOrder::little_endian : detail::ByteOrder::big_endian, 0};
    }
    return std::nullopt;
}

// Bytes that are not well-formed UTF-8, decoded.
std::string decoded_from_charset(std::string_view bytes)
{
    const std::string charset = detect_charset(bytes);
    if (!charset.empty() && charset != "UTF-8") {
        const std::optional<WideForm> wide = wide_form(charset, bytes);
        const std::optional<std::string> text =
            wide ? detail::utf8_of_wide_units(bytes.substr(wide->mark), wide->unit, wide->order)
                 : detail::converted_to_utf8(bytes, converter_name(charset));
        // A text that converts to nothing (a UTF-32 byte order mark alone) is read as UTF-8 instead.
        if (text && !text->empty())
            return *text;
    }
    return utf8::with_replacements(bytes);
}

}  // namespace

std::string decode_text(std::string_view bytes)
{
    if (utf8::is_well_formed(bytes))
        return std::string(bytes);
    return decoded_from_charset(bytes);
}

std::string decode_text(std::string&& bytes)
{
    if (utf8::is_well_formed(bytes))
        return std::move(bytes);
    return decoded_from_charset(bytes);
}

}  // namespace morlain::http
