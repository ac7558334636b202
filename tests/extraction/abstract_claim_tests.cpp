/*
 * Checks how the abstract and the claims are cut out of a patent page. Each case is HTML text that
 * is parsed into a Document and handed to abstract_of or claims_of, and the returned string must
 * match exactly, line feeds included. Where no block qualifies, both functions return an empty
 * string.
 */
#include "engine/extract/abstract_claim.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using morlain::html::Document;

struct ExtractionCase {
    const char* name;
    const char* html;
    const char* expected;
};

// Only a last line is dropped as the English version: Chinese followed by two English lines keeps
// the first of them. Two English lines parted by a break both stay, but with an empty line between
// them the second goes. The class counts on a div, not on a p.
const ExtractionCase abstract_cases[] = {
    {"chinese_then_english_sentence",
     R"(<div class="divsum_AB">一種電子裝置。<br>An electronic device.</div>)", "一種電子裝置。"},
    {"only_an_english_sentence", R"(<div class="divsum_AB">An electronic device.</div>)", "An electronic device."},
    {"two_english_lines", R"(<div class="divsum_AB">Line one.<br>Line two.</div>)", "Line one.\nLine two."},
    {"two_english_lines_with_an_empty_line_between",
     "<div class=\"divsum_AB\"><p>Line one.</p>\n<p>Line two.</p></div>", "Line one."},
    {"chinese_then_two_english_lines",
     R"(<div class="divsum_AB">一種電子裝置。<br>Line one.<br>Line two.</div>)", "一種電子裝置。\nLine one."},
    {"not_available_marker_only",
     R"(<div class="divsum_AB">Abstract not available for TWI123456B</div>)", ""},
    {"corresponding_document_marker_dropped",
     R"(<div class="divsum_AB">Abstract of corresponding document: US1234567<br>一種電子裝置。</div>)",
     "一種電子裝置。"},
    {"unicode_blanks_trimmed",
     "<div class=\"divsum_AB\">&nbsp;\xE3\x80\x80一種電子裝置。\xE3\x80\x80&nbsp;</div>", "一種電子裝置。"},
    {"indented_block",
     "<div class=\"divsum_AB\">\n\t\t<p>一種電子裝置。</p>\n\t\t<p>An electronic device.</p>\n\t</div>",
     "一種電子裝置。"},
    {"class_among_others_first_block_wins",
     R"(<div class="panel-body divsum_AB">第一。</div><div class="divsum_AB">第二。</div>)", "第一。"},
    {"no_abstract_block", R"(<div class="divsum">一種電子裝置。</div><p class="divsum_AB">x</p>)", ""},
    {"empty_page", "", ""},
};

TEST(GetAbstract, KeepsTheBlockLineByLineWithoutEnglishVersionAndMarkers)
{
    for (const ExtractionCase& row : abstract_cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::abstract_of(Document(row.html)), row.expected);
    }
}

// Heading and body go in unescaped, so a case can pass markup such as a span. A null body leaves
// out the panel-body div altogether, which differs from an empty one.
std::string panel(const char* classes, const char* heading, const char* body)
{
    std::string html = std::string("<div class=\"") + classes + "\"><h3 class=\"panel-title\">" + heading + "</h3>";
    if (body)
        html += std::string("<div class=\"panel-body\">") + body + "</div>";
    return html + "</div>";
}

// A panel qualifies by a class attribute of exactly panel and panel-warning in that order, a
// titled heading that names the claims even when split over nodes, and a body. One that falls
// short is skipped and the search goes on.
TEST(GetClaim, TakesTheBodyOfTheFirstQualifyingPanel)
{
    // The blanks around the first claim and the blank nodes between the breaks must vanish,
    // leaving two lines.
    const std::string claims = "  1. 第一項。  <br> <br>\n<p>2. 第二項。</p>";
    const struct {
        const char* name;
        std::string html;
        const char* expected;
    } cases[] = {
        {"claims_trimmed_and_blank_nodes_dropped", panel("panel panel-warning", "申請專利範圍", claims.c_str()),
         "1. 第一項。\n2. 第二項。"},
        {"heading_words_split_over_nodes",
         panel("panel panel-warning", "申請專利<span>範圍</span>", "<p>1. 第一項。</p>"), "1. 第一項。"},
        {"other_heading_passed_over",
         panel("panel panel-warning", "摘要", "摘要內容") + panel("panel panel-warning", "專利範圍", "請求項"),
         "請求項"},
        {"panel_without_body_passed_over",
         panel("panel panel-warning", "申請專利範圍", nullptr) + panel("panel  panel-warning", "專利範圍", "後者"),
         "後者"},
        {"heading_without_title_class_passed_over",
         R"(<div class="panel panel-warning"><h3>申請專利範圍</h3><div class="panel-body">x</div></div>)", ""},
        {"third_class_is_no_panel", panel("panel panel-warning open", "申請專利範圍", "x"), ""},
        {"classes_in_other_order_are_no_panel", panel("panel-warning panel", "申請專利範圍", "x"), ""},
        {"no_panel", "<p>申請專利範圍</p>", ""},
        {"empty_page", "", ""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::claims_of(Document(row.html)), row.expected);
    }
}

}  // namespace
