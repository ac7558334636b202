/*
 * Checks how a short token is cut out of two kinds of text, and which tokens count as whole
 * numbers. A drawing's address gives the characters after its folder, and a viewer's text gives
 * those before its first "/pdf/". Neither cut looks at what it takes, so a token may hold letters
 * or a solidus, and is_whole_number is what tells such a token from a number.
 */
#include <engine/download/specification_token.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using morlain::is_whole_number;
using morlain::token_of_drawing_address;
using morlain::token_of_viewer_text;

// The token is nullopt when the address lacks the folder mark, which differs from a token that is
// merely short.
struct AddressCase {
    const char* row;
    std::string drawing_url;
    std::optional<std::string> token;
};

// The cut takes at most five characters: "12/ab.png" gives "12/ab". A second "/gpssbkmusr/" ends
// it sooner, so "12/gpssbkmusr/99999" gives "12". Characters are code points, not bytes, or the
// Chinese row would be cut inside a character.
const AddressCase address_cases[] = {
    {"five digits and a solidus", "http://h/gpss2/gpssbkmusr/11223/TWI123456B_0001.png", "11223"},
    {"two digits, a solidus, a file name", "http://h/gpss2/gpssbkmusr/12/ab.png", "12/ab"},
    {"shorter than five", "http://h/gpss2/gpssbkmusr/1", "1"},
    {"up to a second folder mark", "http://h/gpssbkmusr/12/gpssbkmusr/99999", "12"},
    {"cut by code point", "http://h/gpssbkmusr/圖式一二三四五", "圖式一二三"},
    {"folder word without its solidi", "http://h/gpss2/gpssbkmusr-old/11223/a.png", std::nullopt},
};

TEST(TokenOfDrawingAddress, TakesFiveCharactersAfterTheFolder)
{
    for (const AddressCase& test : address_cases) {
        SCOPED_TRACE(test.row);
        EXPECT_EQ(token_of_drawing_address(test.drawing_url), test.token);
    }
}

TEST(TokenOfViewerText, TakesTheFiveCharactersBeforeTheFirstPdfFolder)
{
    EXPECT_EQ(token_of_viewer_text("src='/gpss2/gpssbkmusr/54321/pdf/TWBN-I123456.pdf' /pdf/"), "54321");
    // With no "/pdf/" the end of the text takes its place, so the result is its last five
    // characters and not an empty value.
    EXPECT_EQ(token_of_viewer_text("<html>no link</html>"), "html>");
    EXPECT_EQ(token_of_viewer_text("12/pdf/"), "12");
    // Six characters stand before the folder, and the first of them is dropped.
    EXPECT_EQ(token_of_viewer_text("前面的說明書/pdf/"), "面的說明書");
}

struct NumberCase {
    const char* row;
    std::string token;
    bool whole;
};

// Blanks may surround the number, one sign may lead it, and single underscores may stand between
// digits. Full-width digits are refused, although Python's int would take them.
const NumberCase number_cases[] = {
    {"digits", "12345", true},
    {"blanks around", " 123\t", true},
    {"leading plus", "+1234", true},
    {"leading minus", "-1234", true},
    {"underscore between digits", "1_234", true},
    {"letters", "abcde", false},
    {"digits and a solidus", "12/ab", false},
    {"empty", "", false},
    {"blanks only", "   ", false},
    {"sign only", "-", false},
    {"two signs", "+-12", false},
    {"blank after the sign", "- 12", false},
    {"underscore first", "_1234", false},
    {"underscore last", "1234_", false},
    {"two underscores", "1__23", false},
    {"decimal point", "12.5", false},
    {"full-width digits", "１２３", false},
};

TEST(IsWholeNumber, ReadsTheTokenAsPythonIntDoesForAsciiText)
{
    for (const NumberCase& test : number_cases) {
        SCOPED_TRACE(test.row);
        EXPECT_EQ(is_whole_number(test.token), test.whole);
    }
}

}  // namespace
