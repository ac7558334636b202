#include "console_buffer.hpp"

#ifdef _WIN32

#include <windows.h>

#include <utility>

namespace tessivar::detail {
namespace {

// Text held past this is written even before a flush asks for it.
constexpr std::size_t most_held = 8192;

// The length of `text` without a last UTF-8 sequence whose trailing bytes have not come yet.
std::size_t whole_characters(std::string_view text)
{
    const std::size_t size = text.size();
    for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(text[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue;  // a trailing byte: the sequence starts further back
        const std::size_t needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        return needed > back ? size - back : size;
    }
    return size;
}

}  // namespace

ConsoleBuffer::ConsoleBuffer(Writer write) : write_(std::move(write)) {}

ConsoleBuffer::Writer ConsoleBuffer::console_writer(void* console)
{
    return [console](std::wstring_view text) {
        while (!text.empty()) {
            DWORD written = 0;
            if (!WriteConsoleW(static_cast<HANDLE>(console), text.data(), static_cast<DWORD>(text.size()), &written,
                               nullptr) ||
                written == 0)
                return false;
            text.remove_prefix(written);
        }
        return true;
    };
}

ConsoleBuffer::~ConsoleBuffer() { write(held_.size()); }

ConsoleBuffer::int_type ConsoleBuffer::overflow(int_type c)
{
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    held_.push_back(traits_type::to_char_type(c));
    if (held_.size() >= most_held && sync() != 0)
        return traits_type::eof();
    return c;
}

std::streamsize ConsoleBuffer::xsputn(const char* text, std::streamsize count)
{
    held_.append(text, static_cast<std::size_t>(count));
    if (held_.size() >= most_held && sync() != 0)
        return 0;
    return count;
}

int ConsoleBuffer::sync() { return write(whole_characters(held_)) ? 0 : -1; }

bool ConsoleBuffer::write(std::size_t bytes)
{
    if (bytes == 0)
        return true;
    // Bytes that are no UTF-8 become U+FFFD, as without MB_ERR_INVALID_CHARS.
    const int length = MultiByteToWideChar(CP_UTF8, 0, held_.data(), static_cast<int>(bytes), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, held_.data(), static_cast<int>(bytes), wide.data(), length);
    held_.erase(0, bytes);
    return write_(wide);
}

}  // namespace tessivar::detail

#endif
