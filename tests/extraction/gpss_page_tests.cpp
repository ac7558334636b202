// The fixture tests/fixtures/gpss_page_TWI123456B.html is a GPSS patent page
// indented the way real pages are. Its layout, in page order:
// - a navbar: <span>GPSS</span>, a run of blanks on the same line, the title
//   span, so the page text holds "GPSS\n \n" + title;
// - the bibliography table: each label cell directly followed by its value
//   cell (no blanks between them), for 申請日 20210315, 公開日 20220101 and
//   申請人 with two applicant links;
// - viewer anchors 公告說明書 and 全部圖式 (href "javascript:void(0)",
//   onclick "harder(this,'...')");
// - three "panel panel-warning" panels: 摘要 (its body is the div.divsum_AB,
//   a Chinese and an English paragraph), 申請專利範圍 (two claim paragraphs)
//   and 詳細說明, whose heading, "more" link and first paragraph touch, and
//   whose last paragraph is followed by two closing-tag line breaks and then
//   "縮圖尺寸";
// - the drawings: a gpssbkmusr thumbnail with a query, a relative
//   ../gpssbkmusr/ drawing, an absolute /gpss2/gpssbkmusr/ drawing and an img
//   without src; the GPSS logo sits in the navbar.
#include "engine/extract/abstract_claim.hpp"
#include "engine/extract/drawings.hpp"
#include "engine/extract/html/document.hpp"
#include "engine/extract/html/page_text.hpp"
#include "engine/extract/page_fields.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <stdexcept>
#include <string>

namespace {

using morlain::html::Document;

std::string read_fixture(const char8_t* name)
{
    const std::filesystem::path folder(std::u8string(reinterpret_cast<const char8_t*>(PARVENDO_FIXTURES_DIR)));
    const std::filesystem::path path = folder / name;
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot open the fixture " + path.string());
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The same page without indentation: each line break between tags stays a
// bare line feed, each run of blanks between tags one space.
std::string without_indentation(const std::string& html)
{
    const std::string lines = std::regex_replace(html, std::regex(">[ \t\n]*\n[ \t\n]*<"), ">\n<");
    return std::regex_replace(lines, std::regex(">[ \t]+<"), "> <");
}

class GpssPage : public ::testing::Test {
protected:
    const std::string indented = read_fixture(u8"gpss_page_TWI123456B.html");
    const std::string flat = without_indentation(indented);
};

TEST_F(GpssPage, YieldsEveryField)
{
    const Document page(indented);
    const morlain::PageFields fields = morlain::extract_fields(page);
    EXPECT_EQ(fields.title, "具有散熱結構之電子裝置");
    EXPECT_EQ(fields.applicant, "華星電子股份有限公司；明遠科技有限公司");
    EXPECT_EQ(fields.application_day, "2021年03月15日");
    EXPECT_EQ(fields.publication_day, "2022年01月01日");
    EXPECT_TRUE(morlain::missing_labels(morlain::html::page_text(page)).empty());
    EXPECT_EQ(fields.full_text, "【技術領域】\n\n\n本發明係關於一種電子裝置。\n\n\n【先前技術】\n\n\n習知電子裝置散熱不佳。");
    EXPECT_EQ(morlain::abstract_of(page), "一種電子裝置，包括殼體與散熱結構，散熱結構設置於殼體內。");
    EXPECT_EQ(morlain::claims_of(page),
              "1. 一種電子裝置，包括：一殼體；以及一散熱結構，設置於該殼體內。\n"
              "2. 如請求項1所述之電子裝置，其中該散熱結構為一熱管。");

    const std::string origin = "http://127.0.0.1:8080";
    const auto images = morlain::image_addresses(page, origin + "/gpss2/gpsskmc/gpssbkm?!!FRURLTWI123456B");
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(morlain::drawing_addresses(images),
              (std::vector<std::string>{origin + "/gpss2/gpssbkmusr/11223/TWI123456B/drawing/TWI123456B_0001.png",
                                        origin + "/gpss2/gpssbkmusr/11223/TWI123456B/drawing/TWI123456B_0002.png"}));
}

TEST_F(GpssPage, IndentationChangesNoField)
{
    ASSERT_NE(flat, indented);
    const std::string indented_text = morlain::html::page_text(Document(indented));
    EXPECT_EQ(indented_text, morlain::html::page_text(Document(flat)));
    EXPECT_EQ(morlain::extract_fields(Document(indented)), morlain::extract_fields(Document(flat)));
    EXPECT_EQ(morlain::abstract_of(Document(indented)), morlain::abstract_of(Document(flat)));
    EXPECT_EQ(morlain::claims_of(Document(indented)), morlain::claims_of(Document(flat)));
}

}  // namespace
