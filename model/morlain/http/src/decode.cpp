#include "morlain/http/decode.hpp"

#include <iconv.h>
#include <uchardet.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "morlain/utf8.hpp"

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

// How a charset of the UTF-16 and UTF-32 family is converted: in the byte order its byte order
// mark (or else its name) gives, named outright, so that the reset after a bad unit keeps that
// order; and a bad unit is skipped whole, so that the rest stays aligned.
struct WideForm {
    std::string converter;  // "UTF-16LE", "UTF-32BE", …
    std::size_t unit;       // bytes per code unit
    std::size_t mark;       // bytes of the byte order mark at the start, 0 when none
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
            return WideForm{family + "LE", unit, unit};
        if (bytes.starts_with(big_mark))
            return WideForm{family + "BE", unit, unit};
        // Without a mark the name's order holds, else big-endian, as RFC 2781 says.
        return WideForm{charset == family + "LE" ? family + "LE" : family + "BE", unit, 0};
    }
    return std::nullopt;
}

class Converter {
public:
    explicit Converter(const std::string& from) : descriptor_(iconv_open("UTF-8", from.c_str())) {}
    ~Converter()
    {
        if (usable())
            iconv_close(descriptor_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool usable() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

    // Each unit of `unit` bytes where conversion stops (not in the charset, or cut short at the
    // end) becomes U+FFFD.
    std::string convert(std::string_view bytes, std::size_t unit)
    {
        std::string text;
        text.reserve(bytes.size() * 2);
        std::array<char, 4096> buffer{};
        char* in = const_cast<char*>(bytes.data());
        std::size_t in_left = bytes.size();
        while (in_left > 0) {
            char* out = buffer.data();
            std::size_t out_left = buffer.size();
            const std::size_t result = iconv(descriptor_, &in, &in_left, &out, &out_left);
            text.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
            if (result != static_cast<std::size_t>(-1) || errno == E2BIG)
                continue;
            text += utf8::replacement_character;
            const std::size_t skipped = std::min(unit, in_left);
            in += skipped;
            in_left -= skipped;
            iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
        }
        char* out = buffer.data();
        std::size_t out_left = buffer.size();
        iconv(descriptor_, nullptr, nullptr, &out, &out_left);
        text.append(buffer.data(), static_cast<std::size_t>(out - buffer.data()));
        return text;
    }

private:
    iconv_t descriptor_;
};

}  // namespace

std::string decode_text(std::string_view bytes)
{
    if (utf8::is_well_formed(bytes))
        return std::string(bytes);
    const std::string charset = detect_charset(bytes);
    if (!charset.empty() && charset != "UTF-8") {
        const std::optional<WideForm> wide = wide_form(charset, bytes);
        Converter converter(wide ? wide->converter : converter_name(charset));
        const std::string_view text_bytes = wide ? bytes.substr(wide->mark) : bytes;
        // A text that converts to nothing (a UTF-32 byte order mark alone) is read as UTF-8 instead.
        if (converter.usable())
            if (std::string text = converter.convert(text_bytes, wide ? wide->unit : 1); !text.empty())
                return text;
    }
    return utf8::with_replacements(bytes);
}

}  // namespace morlain::http
