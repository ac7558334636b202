#include <toolkit/platform/ascii.hpp>

#include <gtest/gtest.h>

namespace {

TEST(Ascii, FoldsOnlyAsciiLetters)
{
    EXPECT_EQ(tessivar::ascii_lower("Content-Type: UTF-8 [Z@]"), "content-type: utf-8 [z@]");
    EXPECT_EQ(tessivar::ascii_lower("ÄÉ專利"), "ÄÉ專利") << "UTF-8 bytes stay as they are";
}

TEST(Ascii, ComparesWithoutCase)
{
    const struct {
        const char* a;
        const char* b;
        bool equal;
        bool prefix;
    } cases[] = {
        {"Location: /x", "location:", false, true},
        {"NUL", "nul", true, true},
        {"COM", "COM1", false, false},
        {"", "", true, true},
        {"É", "é", false, false},
        {"@", "`", false, false},  // the bytes just before 'A' and 'a'
        {"[", "{", false, false},  // and just after 'Z' and 'z'
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.a) + " / " + row.b);
        EXPECT_EQ(tessivar::ascii_iequals(row.a, row.b), row.equal);
        EXPECT_EQ(tessivar::ascii_starts_with_ignore_case(row.a, row.b), row.prefix);
    }
}

}  // namespace
