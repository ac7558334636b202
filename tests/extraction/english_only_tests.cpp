/*
 * Runs is_english_only over a table of strings, each with its expected answer.
 */
#include "engine/extract/abstract_claim.hpp"

#include <gtest/gtest.h>

namespace {

struct EnglishCase {
    const char* name;
    const char* text;
    bool english_only;
};

// One character is the minimum: blanks alone pass, the empty text does not. A single character
// outside the set, even a final line feed, rejects the whole string. Some literals are split in
// two because a hex escape would otherwise take the following 2 or b as another digit.
const EnglishCase english_cases[] = {
    {"letters_digits_and_allowed_marks",
     "A device (model 2/B); see p. 3, lines 4-5 & 7~9: 'ok' \"yes\" <a> _x_ #1 @home! why?", true},
    {"one_letter", "a", true},
    {"empty", "", false},
    {"three_spaces", "   ", true},
    {"percent_sign", "50% of it", false},
    {"plus_sign", "a+b", false},
    {"equals_sign", "a=b", false},
    {"square_bracket", "claim [1]", false},
    {"curly_bracket", "{x}", false},
    {"dollar_asterisk_bar_backslash_caret_grave", "$*|\\^`", false},
    {"full_width_colon", "Abstract\xEF\xBC\x9A", false},
    {"en_dash", "pages 1\xE2\x80\x93" "2", false},
    {"accented_letter", "caf\xC3\xA9", false},
    {"no_break_space", "a\xC2\xA0" "b", false},
    {"chinese", "電子裝置", false},
    {"trailing_line_feed", "English\n", false},
    {"tab", "a\tb", false},
    {"carriage_return", "a\rb", false},
};

TEST(IsEnglishOnly, AcceptsOnlyStringsOfTheEnglishSet)
{
    for (const EnglishCase& row : english_cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::is_english_only(row.text), row.english_only);
    }
}

}  // namespace
