/*
 * Checks how a page's plain text becomes its title, applicant, two days and full text, and the
 * smaller steps behind that: taking the line after a label, cutting a day into parts and naming
 * the labels a page lacks. Expected values are written out in full, fallbacks included, so a
 * changed fallback fails as plainly as a changed field. The tests share no state and need no
 * order.
 */
#include "engine/extract/page_fields.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using morlain::PageFields;

// Each field has its own EXPECT, so one wrong field does not hide the others. A field not compared
// here goes unchecked in every row below.
void expect_fields(const PageFields& actual, const PageFields& expected)
{
    EXPECT_EQ(actual.full_text, expected.full_text);
    EXPECT_EQ(actual.title, expected.title);
    EXPECT_EQ(actual.applicant, expected.applicant);
    EXPECT_EQ(actual.application_day, expected.application_day);
    EXPECT_EQ(actual.publication_day, expected.publication_day);
}

struct FieldsCase {
    const char* name;
    const char* page_text;
    PageFields expected;
};

// A label that does not occur makes its field fall back to the page's first line, and a day is
// then cut from that line too: with 首 on top and no 申請日, the application day is 首年月日. In the
// fourth row 公開日 stands only inside 公開日期未定, yet it is preferred to 公告日. As no line follows it as a
// label, the day comes from the first line, 19990102.
const FieldsCase fields_cases[] = {
    {"every_label_present",
     "GPSS\n \n電子裝置\n申請人\n華星公司\n申請日\n20210315\n公開日\n20220101\n"
     "詳細說明\nmore\n【技術領域】\n本發明。\n\n\n\n\n縮圖尺寸\n小",
     {"【技術領域】\n本發明。", "電子裝置", "華星公司", "2021年03月15日", "2022年01月01日"}},
    {"last_applicant_label_wins",
     "申請人\n舊公司\n公告日\n20230405\n申請人\n新公司\n尾",
     {"申請人\n舊公司\n公告日\n20230405\n申請人\n新公司\n尾", "申請人", "新公司", "申請人年月日", "2023年04月05日"}},
    {"only_the_first_of_several_applicants",
     "首\n申請人\n甲公司\n乙公司",
     {"首\n申請人\n甲公司\n乙公司", "首", "甲公司", "首年月日", ""}},
    {"publication_word_only_inside_a_longer_word",
     "19990102\n申請日\n2021\n公開日期未定\n公告日\n20230405",
     {"19990102\n申請日\n2021\n公開日期未定\n公告日\n20230405", "19990102", "19990102", "2021年月日",
      "1999年01月02日"}},
    {"full_text_without_start_marker_starts_at_the_top",
     "GPSS\n \n標題\n全文\n\n\n\n\n\n縮圖尺寸",
     {"GPSS\n \n標題\n全文\n", "標題", "GPSS", "GPSS年月日", ""}},
    {"full_text_without_end_marker_runs_to_the_end",
     "詳細說明\nmore\n全文\n\n\n\n縮圖尺寸",
     {"全文\n\n\n\n縮圖尺寸", "詳細說明", "詳細說明", "詳細說明年月日", ""}},
    {"empty_page_text", "", {"", "", "", "年月日", ""}},
};

TEST(ExtractFields, TakesEachFieldFromItsMarker)
{
    for (const FieldsCase& row : fields_cases) {
        SCOPED_TRACE(row.name);
        expect_fields(morlain::extract_fields(row.page_text), row.expected);
    }
}

TEST(MissingLabels, NamesEachLabelOfTheFieldsThePageLacksAsThePageShowsIt)
{
    using Labels = std::vector<std::string>;
    // Names come back in the order title, applicant, application day, publication day. The last is
    // 公開日 unless the page holds only the word 公告日, which is then the one named.
    const struct {
        const char* name;
        const char* page_text;
        Labels missing;
    } cases[] = {
        {"every label", "GPSS\n \n標題\n申請人\n甲\n申請日\n20210315\n公開日\n20220101", {}},
        {"the announcement day in place of the publication day", "GPSS\n \n標題\n申請人\n甲\n申請日\n1\n公告日\n2", {}},
        {"no applicant", "GPSS\n \n標題\n申請日\n1\n公開日\n2", {"申請人"}},
        {"the title's label and the days", "標題\n申請人\n甲", {"GPSS", "申請日", "公開日"}},
        {"the announcement day's word without its label", "GPSS\n \n標題\n申請人\n甲\n申請日\n1\n公告日", {"公告日"}},
        {"no label at all", "查無資料", {"GPSS", "申請人", "申請日", "公開日"}},
        {"empty page text", "", {"GPSS", "申請人", "申請日", "公開日"}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::missing_labels(row.page_text), row.missing);
    }
    EXPECT_EQ(morlain::field_label_count, 4u);
}

TEST(LineAfter, TakesTheLineAfterTheLastLabelOrTheFirstLine)
{
    EXPECT_EQ(morlain::line_after("x\nL\na\nL\nb\nc", "L\n"), "b");
    EXPECT_EQ(morlain::line_after("L\n", "L\n"), "");
    EXPECT_EQ(morlain::line_after("first\nsecond", "L\n"), "first");
    // Occurrences are counted from the left without overlap, as a split does.
    EXPECT_EQ(morlain::line_after("aaa\nz", "aa"), "a");
    // The matches start at 0 and 2, so what follows the last one begins with the newline. With
    // three letters only the match at 0 counts; a search from the right would match at 1 and lose
    // the a.
    EXPECT_EQ(morlain::line_after("aaaa\nz", "aa"), "");
    // CJK text around a CJK label shares the label's first bytes.
    EXPECT_EQ(morlain::line_after("申請書\n申請人\n甲\n申請人申請\n申請人\n乙\n申請", "申請人\n"), "乙");
    // A label that ends the text still counts as found, so the result is empty and not the first
    // line.
    EXPECT_EQ(morlain::line_after("甲\n申請人\n", "申請人\n"), "");
    EXPECT_EQ(morlain::line_after("申\n請", "申請人\n"), "申");
    EXPECT_EQ(morlain::line_after("\n申請人\n\n丙", "申請人\n"), "");
    EXPECT_EQ(morlain::line_after("a\nb", ""), "a") << "an empty label occurs nowhere";
}

TEST(FormatDay, CutsCodePointsIntoYearMonthAndDay)
{
    // Four characters go to the year and the next two to the month; parts the text is too short
    // for stay empty, but their marks remain. 民國一一〇年三月 is cut into 民國一一, 〇年 and 三月, where a cut by
    // bytes would split characters.
    const struct {
        const char* name;
        const char* d;
        const char* formatted;
    } cases[] = {
        {"eight_digits", "20210315", "2021年03月15日"},
        {"year_only", "2021", "2021年月日"},
        {"year_and_month", "202103", "2021年03月日"},
        {"empty", "", "年月日"},
        {"chinese_is_cut_between_characters", "民國一一〇年三月", "民國一一年〇年月三月日"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(morlain::format_day(row.d), row.formatted);
    }
}

}  // namespace
