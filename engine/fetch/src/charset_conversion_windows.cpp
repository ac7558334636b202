#include "charset_conversion.hpp"

#include <windows.h>

#include <algorithm>
#include <array>
#include <climits>

#include "engine/core/utf8.hpp"

namespace morlain::http::detail {

namespace {

// The Windows code page that reads a charset. A code page is listed only where it reads the
// charset's characters as iconv does or, as 949 for EUC-KR and 874 for TIS-620 and ISO-8859-11,
// reads a superset of them; a charset not listed has no converter here.
struct CodePageChoice {
    std::string_view charset;
    UINT code_page;
    UINT fallback;  // used when this system lacks `code_page` (Wine lacks 54936); 0 when none
    // Windows passes the bytes this code page leaves undefined through as the C1 controls of the
    // same number (81 in 1252 as U+0081): such a byte is taken as not converting, as iconv takes it.
    bool undefined_as_c1;
};

constexpr std::array<CodePageChoice, 33> code_page_choices{{
    {"CP950", 950, 0, false},
    {"GB18030", 54936, 936, true},
    {"CP932", 932, 0, true},
    {"EUC-JP", 20932, 0, false},
    {"UHC", 949, 0, true},
    {"EUC-KR", 949, 0, true},
    {"WINDOWS-1250", 1250, 0, true},
    {"WINDOWS-1251", 1251, 0, true},
    {"WINDOWS-1252", 1252, 0, true},
    {"WINDOWS-1253", 1253, 0, true},
    {"WINDOWS-1254", 1254, 0, true},
    {"WINDOWS-1255", 1255, 0, true},
    {"WINDOWS-1256", 1256, 0, true},
    {"WINDOWS-1257", 1257, 0, true},
    {"WINDOWS-1258", 1258, 0, true},
    {"ISO-8859-2", 28592, 0, false},
    {"ISO-8859-3", 28593, 0, false},
    {"ISO-8859-4", 28594, 0, false},
    {"ISO-8859-5", 28595, 0, false},
    {"ISO-8859-6", 28596, 0, false},
    {"ISO-8859-7", 28597, 0, false},
    {"ISO-8859-8", 28598, 0, false},
    {"ISO-8859-9", 28599, 0, false},
    {"ISO-8859-13", 28603, 0, false},
    {"ISO-8859-15", 28605, 0, false},
    {"KOI8-R", 20866, 0, false},
    {"IBM852", 852, 0, false},
    {"IBM855", 855, 0, false},
    {"IBM866", 866, 0, false},
    {"MAC-CENTRALEUROPE", 10029, 0, false},
    {"MAC-CYRILLIC", 10007, 0, false},
    {"TIS-620", 874, 0, true},
    {"ISO-8859-11", 874, 0, true},
}};

// How a code page's bytes group into characters.
enum class Layout {
    single_byte,
    double_byte,  // a lead byte (IsDBCSLeadByteEx) and the byte after it
    gb18030,      // 54936: one, two or four bytes
    euc_jp,       // 20932: one byte, 8E with a half-width katakana, or two bytes A1-FE
};

// The lead bytes of the user-defined areas that Windows reads as private-use code points and
// iconv does not read at all: a character there is taken as not converting.
struct UserDefinedArea {
    UINT code_page;
    unsigned char first_lead;
    unsigned char last_lead;
};

constexpr std::array<UserDefinedArea, 5> user_defined_areas{{
    {950, 0x81, 0xA0},
    {950, 0xFA, 0xFE},
    {20932, 0xF5, 0xFE},
    {949, 0xC9, 0xC9},
    {949, 0xFE, 0xFE},
}};

struct CodePage {
    UINT number;
    Layout layout;
    bool undefined_as_c1;
    bool has_user_defined_area;

    bool in_user_defined_area(char lead) const
    {
        const auto value = static_cast<unsigned char>(lead);
        return std::any_of(user_defined_areas.begin(), user_defined_areas.end(), [&](const UserDefinedArea& area) {
            return area.code_page == number && value >= area.first_lead && value <= area.last_lead;
        });
    }
};

std::optional<CodePage> code_page_of(const std::string& charset)
{
    const auto choice = std::find_if(code_page_choices.begin(), code_page_choices.end(),
                                     [&](const CodePageChoice& row) { return row.charset == charset; });
    if (choice == code_page_choices.end())
        return std::nullopt;
    UINT number = choice->code_page;
    if (!IsValidCodePage(number))
        number = choice->fallback;
    if (number == 0 || !IsValidCodePage(number))
        return std::nullopt;
    Layout layout = Layout::single_byte;
    if (number == 54936) {
        layout = Layout::gb18030;
    } else if (number == 20932) {
        layout = Layout::euc_jp;
    } else if (CPINFO info{}; GetCPInfo(number, &info) && info.MaxCharSize == 2) {
        layout = Layout::double_byte;
    }
    const bool has_user_defined_area =
        std::any_of(user_defined_areas.begin(), user_defined_areas.end(),
                    [&](const UserDefinedArea& area) { return area.code_page == number; });
    return CodePage{number, layout, choice->undefined_as_c1, has_user_defined_area};
}

bool in_range(char byte, unsigned char low, unsigned char high)
{
    const auto value = static_cast<unsigned char>(byte);
    return value >= low && value <= high;
}

bool in_jis_x_0212_row(char byte)
{
    return in_range(byte, 0xA2, 0xA2) || in_range(byte, 0xA6, 0xA7) || in_range(byte, 0xA9, 0xAB) ||
           in_range(byte, 0xB0, 0xED);
}

// One character of a code page, by the shape of its bytes: whether it converts is
// MultiByteToWideChar's to say, unless `readable` is false.
struct Character {
    std::size_t length;
    bool readable = true;
};

Character character_at(std::string_view bytes, const CodePage& code_page)
{
    const bool more = bytes.size() >= 2;
    switch (code_page.layout) {
    case Layout::single_byte:
        break;
    case Layout::double_byte:
        if (more && IsDBCSLeadByteEx(code_page.number, static_cast<BYTE>(bytes[0])))
            return {2};
        break;
    case Layout::gb18030:
        // A lead 81-FE with a trail 40-7E or 80-FE, or four bytes 81-FE 30-39 81-FE 30-39.
        if (!more || !in_range(bytes[0], 0x81, 0xFE))
            break;
        if (in_range(bytes[1], 0x40, 0x7E) || in_range(bytes[1], 0x80, 0xFE))
            return {2};
        if (bytes.size() >= 4 && in_range(bytes[1], 0x30, 0x39) && in_range(bytes[2], 0x81, 0xFE) &&
            in_range(bytes[3], 0x30, 0x39))
            return {4};
        break;
    case Layout::euc_jp:
        // 20932 reads JIS X 0212 as two bytes with a trail below 80, not as EUC-JP's 8F and two
        // bytes A1-FE, which it cannot read: such a character in a row that JIS X 0212 fills
        // (2, 6, 7, 9-11, 16-77) is one that does not convert. A lead byte without its trail is
        // none either.
        if (bytes.size() >= 3 && bytes[0] == '\x8F' && in_jis_x_0212_row(bytes[1]) && in_range(bytes[2], 0xA1, 0xFE))
            return {3, false};
        if (more && bytes[0] == '\x8E' && in_range(bytes[1], 0xA1, 0xDF))
            return {2};
        if (more && in_range(bytes[0], 0xA1, 0xFE) && in_range(bytes[1], 0xA1, 0xFE))
            return {2};
        if (bytes[0] == '\x8E' || bytes[0] == '\x8F' || in_range(bytes[0], 0xA1, 0xFE))
            return {1, false};
        break;
    }
    return {1};
}

// The UTF-16 of `bytes`, or "" when any of them does not convert.
std::wstring utf16_of(std::string_view bytes, UINT code_page)
{
    if (bytes.empty() || bytes.size() > INT_MAX)
        return {};
    const int size = static_cast<int>(bytes.size());
    const int length = MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size, nullptr, 0);
    if (length <= 0)
        return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(code_page, MB_ERR_INVALID_CHARS, bytes.data(), size, wide.data(), length);
    return wide;
}

bool is_c1_control(wchar_t unit) { return unit >= 0x80 && unit <= 0x9F; }
bool is_private_use(wchar_t unit) { return unit >= 0xE000 && unit <= 0xF8FF; }

// Whether the UTF-16 that Windows made of `bytes` may hold a character taken as not converting.
bool may_hold_undefined(std::wstring_view wide, const CodePage& code_page)
{
    return (code_page.undefined_as_c1 && std::any_of(wide.begin(), wide.end(), is_c1_control)) ||
           (code_page.has_user_defined_area && std::any_of(wide.begin(), wide.end(), is_private_use));
}

void append_utf8(std::string& text, std::wstring_view wide)
{
    if (wide.empty() || wide.size() > INT_MAX)
        return;
    const int size = static_cast<int>(wide.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    const std::size_t start = text.size();
    text.resize(start + static_cast<std::size_t>(length));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, text.data() + start, length, nullptr, nullptr);
}

// Character by character: each byte where no character converts costs one U+FFFD and conversion
// goes on at the next byte, as iconv's does after its reset; a character Windows can tell but not
// read (EUC-JP's JIS X 0212) is one U+FFFD.
std::string convert_by_character(std::string_view bytes, const CodePage& code_page)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    while (!bytes.empty()) {
        const Character character = character_at(bytes, code_page);
        if (!character.readable) {
            text += utf8::replacement_character;
            bytes.remove_prefix(character.length);
            continue;
        }
        const std::wstring wide = utf16_of(bytes.substr(0, character.length), code_page.number);
        const bool undefined_byte = code_page.undefined_as_c1 && character.length == 1 && wide.size() == 1 &&
                                    is_c1_control(wide[0]) && wide[0] == static_cast<unsigned char>(bytes[0]);
        const bool user_defined = character.length == 2 && code_page.in_user_defined_area(bytes[0]);
        const bool undefined = undefined_byte || user_defined;
        if (wide.empty() || undefined) {
            text += utf8::replacement_character;
            bytes.remove_prefix(1);
            continue;
        }
        append_utf8(text, wide);
        bytes.remove_prefix(character.length);
    }
    return text;
}

// Whether every character of `bytes` is one Windows groups as the code page's layout does.
bool grouped_as_windows_does(std::string_view bytes, const CodePage& code_page)
{
    if (code_page.layout != Layout::euc_jp)
        return true;
    while (!bytes.empty()) {
        const Character character = character_at(bytes, code_page);
        if (!character.readable)
            return false;
        bytes.remove_prefix(character.length);
    }
    return true;
}

}  // namespace

std::optional<std::string> converted_to_utf8(std::string_view bytes, const std::string& charset)
{
    const std::optional<CodePage> code_page = code_page_of(charset);
    if (!code_page)
        return std::nullopt;
    // Most pages convert whole; one that does not, or may hold a character taken as not
    // converting, is taken character by character.
    if (grouped_as_windows_does(bytes, *code_page)) {
        const std::wstring wide = utf16_of(bytes, code_page->number);
        if (!wide.empty() && !may_hold_undefined(wide, *code_page)) {
            std::string text;
            append_utf8(text, wide);
            return text;
        }
    }
    return convert_by_character(bytes, *code_page);
}

}  // namespace morlain::http::detail
