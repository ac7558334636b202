/*
 * Checks the UTF-8 helpers on whole and broken text: splitting into code points, testing and
 * repairing, cutting to a count, reading one character's value and trimming space. Shared tables
 * give the bytes with the results expected of them, and the table of broken sequences is used
 * again with ASCII around each case. Throughout, a broken sequence counts as a piece of its own
 * and its bytes are kept, except in the repaired text.
 */
#include <engine/core/utf8.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace utf8 = morlain::utf8;

const std::string fffd(utf8::replacement_character);

// Copies the views into strings, so that they can be compared with the expected pieces.
std::vector<std::string> pieces_of(std::string_view text)
{
    const std::vector<std::string_view> points = utf8::code_points(text);
    return {points.begin(), points.end()};
}

struct BytesCase {
    const char* row;
    std::string bytes;
    bool well_formed;
    std::string repaired;  // as Python's bytes.decode("utf-8", "replace") gives it
    std::vector<std::string> pieces;
};

// E4 B8 could begin a three-byte character, so the two bytes form one piece and get one
// replacement. E0 80 can begin none, as E0 needs A0 to BF next, so E0 80 AF falls into three
// pieces. For the same reason ED A0 and F4 90 break after their first byte.
const BytesCase bytes_cases[] = {
    {"empty", "", true, "", {}},
    {"ascii", "TW1", true, "TW1", {"T", "W", "1"}},
    {"cjk and astral", "專利\xF0\x9F\x98\x80", true, "專利\xF0\x9F\x98\x80", {"專", "利", "\xF0\x9F\x98\x80"}},
    {"lone continuation byte", "a\x81z", false, "a" + fffd + "z", {"a", "\x81", "z"}},
    {"cut short inside", "a\xE4\xB8z", false, "a" + fffd + "z", {"a", "\xE4\xB8", "z"}},
    {"cut short at the end", "專\xF0\x9F\x98", false, "專" + fffd, {"專", "\xF0\x9F\x98"}},
    {"cut short before a whole one", "\xE4\xB8\xE4\xB8\xAD", false, fffd + "中", {"\xE4\xB8", "中"}},
    {"bytes never in UTF-8", "\xFF\xFE", false, fffd + fffd, {"\xFF", "\xFE"}},
    {"overlong two bytes", "\xC0\xAF", false, fffd + fffd, {"\xC0", "\xAF"}},
    {"overlong three bytes", "\xE0\x80\xAF", false, fffd + fffd + fffd, {"\xE0", "\x80", "\xAF"}},
    {"surrogate", "\xED\xA0\x80", false, fffd + fffd + fffd, {"\xED", "\xA0", "\x80"}},
    {"past U+10FFFF", "\xF4\x90\x80\x80", false, fffd + fffd + fffd + fffd, {"\xF4", "\x90", "\x80", "\x80"}},
};

TEST(Utf8, BrokenSequencesAreMaximalSubparts)
{
    for (const BytesCase& test : bytes_cases) {
        SCOPED_TRACE(test.row);
        EXPECT_EQ(utf8::is_well_formed(test.bytes), test.well_formed);
        EXPECT_EQ(utf8::with_replacements(test.bytes), test.repaired);
        EXPECT_EQ(pieces_of(test.bytes), test.pieces);
    }
}

// Well-formedness is tested eight bytes at a time over ASCII: every case holds wherever it falls
// against those words' bounds, and whatever ASCII follows it.
TEST(Utf8, WellFormednessHoldsAtEveryOffsetOfAnAsciiWord)
{
    for (const BytesCase& test : bytes_cases) {
        // 0 to 17 bytes in front move the case through two whole words of eight and one byte
        // beyond. The lengths after it lie at and around one word. Neither 'a' nor 'z' is a
        // continuation byte, so the padding cannot complete a broken sequence.
        for (std::size_t before = 0; before <= 17; ++before) {
            for (const std::size_t after : {0, 1, 7, 8, 9}) {
                SCOPED_TRACE(std::string(test.row) + ", " + std::to_string(before) + " bytes before, " +
                             std::to_string(after) + " after");
                const std::string text = std::string(before, 'a') + test.bytes + std::string(after, 'z');
                EXPECT_EQ(utf8::is_well_formed(text), test.well_formed);
            }
        }
    }
}

// Lengths 1 to 24 cover up to three words of eight together with every shorter remainder, with the
// odd byte tried at each place.
TEST(Utf8, OneBadByteInAnAsciiRunIsFoundAtEveryPosition)
{
    for (std::size_t length = 1; length <= 24; ++length) {
        for (std::size_t at = 0; at < length; ++at) {
            SCOPED_TRACE(std::to_string(at) + " of " + std::to_string(length));
            std::string text(length, 'a');
            // 0x80 is the lowest byte outside ASCII and 0x7F the highest within it, so the pair
            // marks the exact bound.
            text[at] = '\x80';
            EXPECT_FALSE(utf8::is_well_formed(text));
            text[at] = '\x7F';
            EXPECT_TRUE(utf8::is_well_formed(text));
        }
    }
}

struct CutCase {
    const char* row;
    std::string text;
    std::size_t count;
    std::string first;
    std::string last;
};

// Counts are in code points, not bytes. The first text has seven, so its first five and last five
// overlap in the middle three. A count above the length gives the whole text, and a broken
// sequence is never split further.
const CutCase cut_cases[] = {
    {"cjk", "圖式一二三四五", 5, "圖式一二三", "一二三四五"},
    {"fewer than asked", "ab", 5, "ab", "ab"},
    {"none asked", "ab", 0, "", ""},
    {"empty", "", 3, "", ""},
    {"broken piece counts as one", "\xE4\xB8中\xE4\xB8", 1, "\xE4\xB8", "\xE4\xB8"},
};

TEST(Utf8, CutsFallBetweenCodePoints)
{
    for (const CutCase& test : cut_cases) {
        SCOPED_TRACE(test.row);
        EXPECT_EQ(utf8::first_code_points(test.text, test.count), test.first);
        EXPECT_EQ(utf8::last_code_points(test.text, test.count), test.last);
    }
}

// A value comes back only for exactly one whole code point; a broken, empty or longer text gives
// nullopt.
TEST(Utf8, ValueOfOneCodePoint)
{
    const struct {
        const char* row;
        std::string character;
        std::optional<char32_t> value;
    } cases[] = {
        {"ascii", "A", U'A'},
        {"right-to-left override", "\xE2\x80\xAE", U'\u202E'},
        {"past the basic plane", "\xF3\xA0\x80\x81", U'\U000E0001'},
        {"broken", "\xE2\x80", std::nullopt},
        {"two code points", "ab", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.row);
        EXPECT_EQ(utf8::value_of(test.character), test.value);
    }
}

struct TrimCase {
    const char* row;
    std::string text;
    std::string trimmed;
};

// Some literals are split, as in "\xC2\x85" "a", because a hex escape would otherwise take the
// letter a as one more digit. Trimming from the end has to tell a whole space such as E3 80 80
// from loose continuation bytes, which stay. So "a", F0 9F and E3 80 80 loses only its last three
// bytes.
const TrimCase trim_cases[] = {
    {"ideographic, no-break and ascii spaces", "\xE3\x80\x80 a b\xC2\xA0\n", "a b"},
    {"next line", "\xC2\x85" "a\xC2\x85", "a"},
    {"only spaces", "\xE3\x80\x80\t", ""},
    {"empty", "", ""},
    {"zero width space is no space", "\xE2\x80\x8B" "a", "\xE2\x80\x8B" "a"},
    {"broken bytes are no space", " \xE4\xB8 ", "\xE4\xB8"},
    {"a space after a cut-short lead stays apart from it", "a\xF0\x9F\xE3\x80\x80", "a\xF0\x9F"},
    {"continuation bytes that end the text are no space", " a\x80\x80\x80\x80 ", "a\x80\x80\x80\x80"},
    {"continuation bytes of a space without its lead", "a\x80\x80", "a\x80\x80"},
    {"a lead cut short at the end", "a \xE3\x80", "a \xE3\x80"},
    {"spaces of every width at the end", "a\t\xC2\xA0\xE3\x80\x80\xE2\x80\xA9 ", "a"},
    {"a space inside stays", "\xE3\x80\x80" "a\xE3\x80\x80" "b\xE3\x80\x80", "a\xE3\x80\x80" "b"},
    {"a lone continuation byte", "\x80", "\x80"},
};

// Spaces go from both ends until something else is met, so a text of spaces alone becomes empty
// and one inside the text stays.
TEST(Utf8, TrimRemovesUnicodeSpaceAtBothEnds)
{
    for (const TrimCase& test : trim_cases) {
        SCOPED_TRACE(test.row);
        EXPECT_EQ(utf8::trim_unicode_space(test.text), test.trimmed);
    }
}

}  // namespace
