// Pages nested deeper than any real page are refused before the parser sees them; real shapes pass.

#include "engine/extract/html/document.hpp"
#include "nesting_guard.hpp"

#include <support/error_kind.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using morlain::html::Document;

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

TEST(NestingGuard, RefusesPagesNestedDeeperThanARealPage)
{
    const struct {
        const char* name;
        std::string page;
    } pages[] = {
        {"300,000 nested b", repeated("<b>", 300'000)},
        {"50,000 nested div", repeated("<div>", 50'000)},
        {"30,000 nested a b i u s", repeated("<a><b><i><u><s>", 30'000)},
        {"2,001 nested span closed at the end", repeated("<span>", 2'001) + repeated("</span>", 2'001)},
    };
    for (const auto& row : pages) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(support::kind_thrown([&] { Document{row.page}; }), tessivar::ErrorKind::unsafe_page);
    }
}

// A flat page of millions of tiny elements within the body cap would take most of a gigabyte to parse.
TEST(NestingGuard, RefusesPagesOfMoreElementsThanARealPage)
{
    const struct {
        const char* name;
        std::string page;
    } pages[] = {
        {"2,100,000 empty b", repeated("<b></b>", 2'100'000)},
        {"200,001 empty b", repeated("<b></b>", 200'001)},
        {"200,001 line breaks", repeated("<br>", 200'001)},
        {"100,001 cells of two", "<table><tr>" + repeated("<td>a<td>b", 100'001)},
    };
    for (const auto& row : pages) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(support::kind_thrown([&] { Document{row.page}; }), tessivar::ErrorKind::oversized_page);
    }
    EXPECT_NO_THROW(Document{repeated("<b></b>", 199'990)});
}

// The parser's allocations come from a budget: a parse that would pass it is refused as an
// oversized page instead of the parser going on with memory it did not get.
TEST(NestingGuard, AParseThatWouldPassItsMemoryBudgetIsRefused)
{
    const std::string page = repeated("<div><span>x</span></div>", 20'000);
    EXPECT_EQ(support::kind_thrown([&] { Document(page, 64 * 1024); }), tessivar::ErrorKind::oversized_page);
    const Document within(page, 64 * 1024 * 1024);
    EXPECT_EQ(within.find_all("span").size(), 20'000u);
    // Within the element cap, but with a score of attributes on each element.
    const std::string attributes = repeated("<p a b c d e f g h i j k l m n o p q r s t u v w x y z>x", 190'000);
    EXPECT_EQ(support::kind_thrown([&] { Document{attributes}; }), tessivar::ErrorKind::oversized_page);
}

TEST(NestingGuard, PassesWhatRealPagesHold)
{
    const struct {
        const char* name;
        std::string page;
    } pages[] = {
        {"2,000 nested div", repeated("<div>", 2'000) + "x"},
        {"many unclosed paragraphs, items and cells",
         "<table>" + repeated("<tr><td>a<td>b", 20'000) + "</table>" + repeated("<p>x<li>y", 20'000)},
        {"many void and self-closing elements", repeated("<br><img src=a><hr/><x-icon/>", 20'000)},
        {"tags inside scripts, comments and attribute values",
         repeated("<script>if (a < b) document.write('<div><div>');</script><!-- <div> --><a title='<div>'>t</a>",
                  5'000)},
        {"siblings closed one by one", repeated("<div><span>x</span></div>", 50'000)},
    };
    for (const auto& row : pages) {
        SCOPED_TRACE(row.name);
        EXPECT_NO_THROW(Document{row.page});
    }
}

// The counts themselves, on the shapes their scan steps over: quoted values, case, long names.
TEST(NestingGuard, CountsTagsAsTheParserWouldOpenThem)
{
    using morlain::html::detail::TagCounts;
    const struct {
        const char* name;
        const char* page;
        std::size_t deepest;
        std::size_t elements;
    } rows[] = {
        {"a '>' inside a double-quoted value", "<div title=\"a>b\"><span>x</span></div>", 2, 2},
        {"a '>' inside a single-quoted value", "<div title='a>b'><p>x</div>", 1, 2},
        {"the other quote inside a value", "<div title=\"a'b>\"><div>", 2, 2},
        {"a value never closed", "<div title=\"never closed><div><div>", 1, 1},
        {"raw text ends at its end tag in any case", "<SCRIPT><div><div></Script><div>", 1, 2},
        {"void and optional-end names in capitals, long names",
         "<BR><Img src=x><LI><my-long-widget><my-long-widget>", 2, 5},
        {"self-closing tags", "<div/><div />", 0, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const TagCounts counts = morlain::html::detail::count_tags(row.page, {.deepest = 100, .elements = 100});
        EXPECT_EQ(counts.deepest, row.deepest);
        EXPECT_EQ(counts.elements, row.elements);
    }
}

}  // namespace
