#include "job_harness.hpp"

#include <support/files.hpp>
#include <support/list_file.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>


namespace {

using engine_test::fresh_start_data;
using engine_test::JobHarness;
using engine_test::utf8_of;

const std::string marker = "$$$檢索報告完成$$$";
const std::string nothing_done = "共 0 筆：成功 0 筆，無法下載 0 筆";

std::string document_xml(const std::filesystem::path& report)
{
    return support::read_zip_part(report, "word/document.xml");
}

TEST(Job, EmptyListWritesHeadingAndDateOnly)
{
    JobHarness job;
    support::write_list(job.root() / "empty.xlsx", {});
    auto start = fresh_start_data();
    start.list_path = utf8_of(job.root() / "empty.xlsx");

    EXPECT_EQ(job.run(start), (std::vector<std::string>{nothing_done, marker}));

    const std::string xml = document_xml(job.report());
    EXPECT_NE(xml.find("檢索前案"), std::string::npos);
    EXPECT_EQ(xml.find("$$$"), std::string::npos) << "every placeholder is filled";
    const auto body = support::read_xml_part(job.report(), "word/document.xml");
    EXPECT_TRUE(body.select_nodes("//w:tbl").empty());
}

TEST(Job, ReportDatePadsMonthAndDayButNotTheYear)
{
    JobHarness job;
    support::write_list(job.root() / "empty.xlsx", {});
    auto start = fresh_start_data();
    start.list_path = utf8_of(job.root() / "empty.xlsx");
    job.run(start);

    const auto document = support::read_xml_part(job.report(), "word/document.xml");
    std::vector<std::string> run_texts;
    for (const auto& t : document.select_nodes("//w:t"))
        run_texts.emplace_back(t.node().text().get());
    for (const char* part : {"2026", "03", "05"}) {
        SCOPED_TRACE(part);
        EXPECT_NE(std::find(run_texts.begin(), run_texts.end(), part), run_texts.end());
    }
}

TEST(Job, RatioScalesHeadingAndDateSizeAndSpacing)
{
    JobHarness job;
    support::write_list(job.root() / "empty.xlsx", {});
    auto start = fresh_start_data();
    start.list_path = utf8_of(job.root() / "empty.xlsx");
    start.size_ratio = 1.5;
    start.latin_font = "Arial";
    start.cjk_font = "新細明體";
    job.run(start);

    const auto document = support::read_xml_part(job.report(), "word/document.xml");
    const struct {
        const char* text;
        const char* line_twips;  // exact spacing in twentieths of a point
    } cases[] = {{"檢索前案", "420"}, {"2026", "780"}, {"03", "780"}, {"05", "780"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        const auto t = document.select_node((std::string("//w:r[w:t='") + row.text + "']").c_str()).node();
        ASSERT_TRUE(t) << "no run holds the text";
        EXPECT_STREQ(t.select_node("w:rPr/w:sz").node().attribute("w:val").value(), "42");
        const auto fonts = t.select_node("w:rPr/w:rFonts").node();
        EXPECT_STREQ(fonts.attribute("w:ascii").value(), "Arial");
        EXPECT_STREQ(fonts.attribute("w:eastAsia").value(), "新細明體");
        const auto paragraph = t.parent();
        const auto spacing = paragraph.select_node("w:pPr/w:spacing").node();
        EXPECT_STREQ(spacing.attribute("w:line").value(), row.line_twips);
        EXPECT_STREQ(spacing.attribute("w:lineRule").value(), "exact");
        EXPECT_STREQ(paragraph.select_node("w:pPr/w:jc").node().attribute("w:val").value(), "left");
    }
}

TEST(Job, UnreadableListIsReportedAndTheReportStillWritten)
{
    const struct {
        const char* name;
        bool create;
        std::string content;
        const char* reason;
    } cases[] = {
        {"missing file", false, "", "檔案不存在"},
        {"not a zip", true, "TWI123456B,X\n", "不是 ZIP 檔案"},
        {"empty file", true, "", "不是 ZIP 檔案"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        JobHarness job;
        const auto list = job.root() / u8"清單.xlsx";
        if (row.create)
            support::write_file(list, row.content);
        auto start = fresh_start_data();
        start.list_path = utf8_of(list);

        const auto messages = job.run(start);
        ASSERT_EQ(messages.size(), 3u);
        EXPECT_EQ(messages[0], "無法讀取專利清單：" + utf8_of(list) + "：" + row.reason);
        EXPECT_EQ(messages[1], nothing_done);
        EXPECT_EQ(messages[2], marker);
        EXPECT_TRUE(std::filesystem::exists(job.report()));
    }
}

TEST(Job, DefaultListIsTheOneInTheInstallRoot)
{
    JobHarness job;
    const auto messages = job.run(fresh_start_data());
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].find(utf8_of(job.root() / u8"檢索專利公開號.xlsx")), std::string::npos);
}

TEST(Job, UnusableTemplateEndsTheJobWithItsReasonAndNoReport)
{
    JobHarness job;
    const auto bad_template = job.root() / "template.docx";
    support::write_file(bad_template, "not a document");
    auto start = fresh_start_data();
    start.template_path = utf8_of(bad_template);

    const auto messages = job.run(start);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "無法開啟報告範本：" + utf8_of(bad_template) + "：不是 ZIP 檔案") << "the path once, then the reason";
    EXPECT_EQ(messages[1], marker);
    EXPECT_FALSE(std::filesystem::exists(job.report()));
}

TEST(Job, ReportThatCannotBeWrittenGivesItsErrorThenTheMarker)
{
    JobHarness job;
    support::write_list(job.root() / "empty.xlsx", {});
    support::write_file(job.root() / "blocker", "a file where the save folder should be");
    job.environment().install_root = job.root() / "blocker" / "Parvendo";
    auto start = fresh_start_data();
    start.list_path = utf8_of(job.root() / "empty.xlsx");

    const auto messages = job.run(start);
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].find("blocker"), std::string::npos) << messages[0];
    EXPECT_EQ(messages[1], nothing_done);
    EXPECT_EQ(messages[2], marker);
}

TEST(Job, EarlierReportIsNeverOverwritten)
{
    JobHarness job;
    support::write_list(job.root() / "empty.xlsx", {});
    support::write_file(job.report(), "a report the user edited");
    auto start = fresh_start_data();
    start.list_path = utf8_of(job.root() / "empty.xlsx");

    job.run(start);
    EXPECT_EQ(support::read_file(job.report()), "a report the user edited");
    EXPECT_TRUE(std::filesystem::exists(job.report(u8"檢索報告 (2).docx")));
}

TEST(Job, RecordWithoutAKeyIsRefused)
{
    JobHarness job;
    channel::Record record = channel::to_record(fresh_start_data());
    channel::Record incomplete;
    for (const auto& [key, value] : record.fields())
        if (key != channel::key_font_english)
            incomplete.set(key, value);
    EXPECT_EQ(job.run_record(incomplete),
              (std::vector<std::string>{"無法開始檢索：檢索資料缺少「英文文字字體」", marker}));
}

}  // namespace

namespace {

TEST(Job, EmptiesTheCollectionFolderButNotThePatentData)
{
    JobHarness job;
    support::write_list(job.root() / "empty.xlsx", {});
    const auto collection = job.root() / u8"專利檢索公開說明書";
    const auto data = job.root() / u8"專利數據" / "TWI123456B";
    std::filesystem::create_directories(collection);
    std::filesystem::create_directories(data);
    support::write_file(collection / "old.pdf", "%PDF-");
    support::write_file(data / u8"標題.txt", "kept");
    auto start = fresh_start_data();
    start.list_path = utf8_of(job.root() / "empty.xlsx");

    job.run(start);
    EXPECT_FALSE(std::filesystem::exists(collection));
    EXPECT_TRUE(std::filesystem::exists(data / u8"標題.txt"));
}

}  // namespace
