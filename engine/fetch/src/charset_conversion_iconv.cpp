/*
 * Turns bytes of a named charset into UTF-8 through iconv. converted_to_utf8 opens a converter for
 * one call and returns nullopt if iconv cannot open that charset; otherwise bad bytes cost
 * replacement characters, not the whole result.
 */
#include "charset_conversion.hpp"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include "engine/core/utf8.hpp"

namespace morlain::http::detail {

namespace {

class Converter {
public:
    explicit Converter(const std::string& from) : descriptor_(iconv_open("UTF-8", from.c_str())) {}
    ~Converter()
    {
        // iconv_open reports failure as -1, which must not reach iconv_close.
        if (usable())
            iconv_close(descriptor_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool usable() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

    // Each byte where conversion stops (not in the charset, or cut short at the end) becomes
    // U+FFFD, and the converter starts afresh after it.
    std::string convert(std::string_view bytes)
    {
        std::string text;
        text.reserve(bytes.size() * 2);
        std::array<char, 4096> buffer{};
        char* input = const_cast<char*>(bytes.data());
        std::size_t input_left = bytes.size();
        while (input_left > 0) {
            char* output = buffer.data();
            std::size_t output_left = buffer.size();
            const std::size_t result = iconv(descriptor_, &input, &input_left, &output, &output_left);
            text.append(buffer.data(), static_cast<std::size_t>(output - buffer.data()));
            // E2BIG only means the 4096-byte buffer is full: input already points past what was
            // converted, so the next round goes on from there.
            if (result != static_cast<std::size_t>(-1) || errno == E2BIG)
                continue;
            text += utf8::replacement_character;
            // glibc's UHC can report a bad sequence after it has consumed it (A2 E8).
            const std::size_t skipped = std::min<std::size_t>(1, input_left);
            // With nothing left, skipped is 0; subtracting 1 would wrap input_left and keep the
            // loop reading past the end.
            input += skipped;
            input_left -= skipped;
            iconv(descriptor_, nullptr, nullptr, nullptr, nullptr);
        }
        // Some converters hold back a character in case a combining mark follows, as in
        // WINDOWS-1258; this call without input writes it out.
        char* output = buffer.data();
        std::size_t output_left = buffer.size();
        iconv(descriptor_, nullptr, nullptr, &output, &output_left);
        text.append(buffer.data(), static_cast<std::size_t>(output - buffer.data()));
        return text;
    }

private:
    iconv_t descriptor_;
};

}  // namespace

std::optional<std::string> converted_to_utf8(std::string_view bytes, const std::string& charset)
{
    Converter converter(charset);
    if (!converter.usable())
        return std::nullopt;
    return converter.convert(bytes);
}

}  // namespace morlain::http::detail
