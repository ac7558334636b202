#pragma once
// A stream buffer that hands UTF-8 text on in UTF-16, for a Windows console (WriteConsoleW), which
// shows it so whatever its code page; a character is never cut between two hand-overs. Windows only.

#ifdef _WIN32

#include <functional>
#include <streambuf>
#include <string>
#include <string_view>

namespace tessivar::detail {

class ConsoleBuffer final : public std::streambuf {
public:
    // Hands the text to `write`, which answers whether it took it all.
    using Writer = std::function<bool(std::wstring_view text)>;
    explicit ConsoleBuffer(Writer write);
    // Writes to the console whose output handle is `console` (one that GetConsoleMode accepts).
    static Writer console_writer(void* console);
    // Writes what is still held, a cut-off last character included (as U+FFFD).
    ~ConsoleBuffer() override;
    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    // Writes every whole character held; the bytes of one not yet complete wait for the rest.
    int sync() override;

private:
    bool write(std::size_t bytes);

    Writer write_;
    std::string held_;
};

}  // namespace tessivar::detail

#endif
