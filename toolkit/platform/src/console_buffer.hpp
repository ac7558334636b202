#pragma once
// A stream buffer that writes UTF-8 text to a Windows console in UTF-16, so that every console
// shows it whatever its code page, and a character is never cut between two writes. Windows only.

#ifdef _WIN32

#include <streambuf>
#include <string>

namespace tessivar::detail {

class ConsoleBuffer final : public std::streambuf {
public:
    // `console` is the output handle of a console (one that GetConsoleMode accepts).
    explicit ConsoleBuffer(void* console);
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

    void* console_;
    std::string held_;
};

}  // namespace tessivar::detail

#endif
