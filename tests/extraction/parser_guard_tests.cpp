// What the parser is given: a page as it came but for the two rewrites of its known aborts.

#include "parser_guard.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using morlain::html::detail::parser_safe;
using morlain::html::detail::without_cdata_sections;
using morlain::html::detail::without_foreign_selects;

TEST(ParserGuard, RewritesOnlyWhatComesAfterATableAndForeignContent)
{
    // A CDATA opening is changed once a table has come before it; a select needs both a table and
    // an svg or math before it, in either order. The name must be select as a whole, so selection
    // stays, and the prefix leaves the page's own capitals alone: SELECT becomes x-SELECT.
    const struct {
        const char* name;
        std::string page;
        std::string safe;
    } rows[] = {
        {"neither table nor foreign content", "<p>a<![CDATA[x]]><select></select></p>",
         "<p>a<![CDATA[x]]><select></select></p>"},
        {"a table without either", "<table><tr><td>x</td></tr></table>", "<table><tr><td>x</td></tr></table>"},
        {"CDATA before and after the table", "<![CDATA[a]]><TABLE><![CDATA[b]]><![CDATA[c]]>",
         "<![CDATA[a]]><TABLE><!X[CDATA[b]]><!X[CDATA[c]]>"},
        {"selects after the table and svg", "<select><table><svg></svg><select></select><selection>",
         "<select><table><svg></svg><x-select></x-select><selection>"},
        {"math in capitals before the table", "<MATH></MATH><table><SELECT/></table>",
         "<MATH></MATH><table><x-SELECT/></table>"},
        {"a select before the foreign content keeps its name", "<table><select><svg><select>",
         "<table><select><svg><x-select>"},
        {"both rewrites", "<table><svg><![CDATA[x]]><select>", "<table><svg><!X[CDATA[x]]><x-select>"},
        {"a select at the very end", "<table><svg><select", "<table><svg><x-select"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(parser_safe(row.page), row.safe);
        // Running the two rewrites one after the other must give what parser_safe gives, so a row
        // that fails only one of these checks shows that the combined function and its parts have
        // drifted apart.
        EXPECT_EQ(without_foreign_selects(without_cdata_sections(row.page)), row.safe);
    }
}

}  // namespace
