/*
 * Checks how applicants are read from the bibliography table of a page. Each case puts its own row
 * between two fixed rows, parses the page and compares the result of applicants_of. The second
 * test follows the same value into extract_fields, which has a fallback for pages without such a
 * cell.
 */
#include "engine/extract/applicants.hpp"
#include "engine/extract/html/document.hpp"
#include "engine/extract/page_fields.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using morlain::html::Document;

// A page whose bibliography table holds `applicant_row`, between two other rows.
std::string page_with(const std::string& applicant_row)
{
    return "<html><body><table>\n<tr><td>申請日</td><td>20210315</td></tr>\n" + applicant_row +
           "\n<tr><td>公開日</td><td>20220101</td></tr>\n</table></body></html>";
}

// Several applicants are joined by a full-width semicolon, each trimmed at its ends while inner
// spaces stay, as in "乙 公司". A cell with only blanks gives no value rather than an empty text, and
// the label must be the whole cell text apart from blanks around it.
TEST(Applicants, EveryApplicantOfTheCellInPageOrder)
{
    const struct {
        const char* name;
        std::string row;
        std::optional<std::string> applicants;
    } cases[] = {
        {"one", "<tr><td>申請人</td><td><a>甲公司</a></td></tr>", "甲公司"},
        {"one as plain text", "<tr><td>申請人</td><td>甲公司</td></tr>", "甲公司"},
        {"three links between line breaks",
         "<tr><td>申請人</td><td><a>F. HOFFMANN-LA ROCHE AG</a><br><a>甲公司</a><br><a>GENENTECH, INC.</a></td></tr>",
         "F. HOFFMANN-LA ROCHE AG；甲公司；GENENTECH, INC."},
        {"white space around the label, the cell and each applicant",
         "<tr>\n\t<td> 申請人\n</td>\n\t<td>\n\t\t<a> 甲公司 </a>\n\t\t<br>\n\t\t<a>\t乙 公司</a>\n\t</td>\n</tr>",
         "甲公司；乙 公司"},
        {"the last label cell wins",
         "<tr><td>申請人</td><td>舊公司</td></tr><tr><td>申請人</td><td>新公司</td></tr>", "新公司"},
        {"an empty cell", "<tr><td>申請人</td><td> <br> </td></tr>", std::nullopt},
        {"no cell after the label", "<tr><td>申請人</td></tr>", std::nullopt},
        {"no label cell", "<tr><td>發明人</td><td>王大明</td></tr>", std::nullopt},
        {"the label inside a longer cell text", "<tr><td>申請人名稱</td><td>甲公司</td></tr>", std::nullopt},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::applicants_of(Document(page_with(row.row))), row.applicants);
    }
}

TEST(Applicants, ThePageFieldsTakeThemAndKeepTheTextsLineWithoutACell)
{
    const Document two(page_with("<tr><td>申請人</td><td><a>甲公司</a><br><a>乙公司</a></td></tr>"));
    EXPECT_EQ(morlain::extract_fields(two).applicant, "甲公司；乙公司");
    // Without a table cell the field is the single line after the label, so the second company is
    // not taken.
    const Document text_only("<html><body><p>申請人</p><p>甲公司</p><p>乙公司</p></body></html>");
    EXPECT_EQ(morlain::extract_fields(text_only).applicant, "甲公司");
}

}  // namespace
