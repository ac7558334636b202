// Pages nested deeper than any real page are refused before the parser sees them; real shapes pass.

#include "engine/extract/html/document.hpp"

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

}  // namespace
