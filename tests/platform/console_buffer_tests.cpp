// What a console is handed on Windows: the text in UTF-16, each character whole however the
// program's writes cut its UTF-8 bytes.

#ifdef _WIN32

#include "console_buffer.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

TEST(ConsoleBuffer, HandsOnWholeCharactersInUtf16)
{
    std::vector<std::wstring> handed;
    {
        tessivar::detail::ConsoleBuffer buffer([&](std::wstring_view text) {
            handed.emplace_back(text);
            return true;
        });
        std::ostream stream(&buffer);
        const std::string text = "測試 OK\n";
        stream.write(text.data(), 2) << std::flush;  // 測 cut after its second byte
        stream.write(text.data() + 2, static_cast<std::streamsize>(text.size() - 2)) << std::flush;
        stream << "\xE5\xB0" << std::flush;  // 尃's first two bytes, never completed
    }
    EXPECT_EQ(handed, (std::vector<std::wstring>{L"\u6e2c\u8a66 OK\n", L"\ufffd"}));
}

}  // namespace

#endif
