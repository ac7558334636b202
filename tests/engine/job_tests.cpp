/*
 * Runs whole jobs and checks what a user would notice: the progress lines in order, the outcome,
 * the report's XML and the files left in the root. Each test puts its list, template or earlier
 * files in place, adjusts the start data, runs the job and then inspects the results. Together
 * they pin the order of a job: the record and the template are checked first, then the list is
 * read, then the patents are fetched. A job refused at the record or template puts its reason and
 * the marker alone, while one that gets as far as its list puts the summary before the marker.
 */
#include "gpss_pages.hpp"
#include "headingless_templates.hpp"
#include "job_harness.hpp"

#include <support/files.hpp>
#include <support/list_file.hpp>
#include <support/read_only_folder.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>

#include <algorithm>


namespace {

using engine_test::fresh_start_data;
using engine_test::JobHarness;
using engine_test::utf8_of;

const std::string marker = "$$$檢索報告完成$$$";
// The summary of a job that handled no patent, be it that the list was empty, that it couldn't be
// read or that the report couldn't be written.
const std::string nothing_done = "共 0 筆：成功 0 筆，無法下載 0 筆";

// The main part as raw text, for plain substring searches; tests that ask about structure parse it
// with read_xml_part instead.
std::string document_xml(const std::filesystem::path& report)
{
    return support::read_zip_part(report, "word/document.xml");
}

// An empty list is not an error: the report is still written, unlike for a list that can't be
// read.
TEST(Job, EmptyListWritesHeadingAndDateOnly)
{
    JobHarness job;
    support::write_list(job.root() / "empty.xlsx", {});
    auto start = fresh_start_data();
    start.list_path = utf8_of(job.root() / "empty.xlsx");

    EXPECT_EQ(job.run(start), (std::vector<std::string>{nothing_done, marker}));

    const std::string xml = document_xml(job.report());
    EXPECT_NE(xml.find("檢索前案"), std::string::npos);
    // Placeholders such as "$$$A1$$$" begin and end with these signs, so one left unfilled
    // anywhere in the text would be found.
    EXPECT_EQ(xml.find("$$$"), std::string::npos) << "every placeholder is filled";
    const auto body = support::read_xml_part(job.report(), "word/document.xml");
    // The patents' tables are the report's only ones, so a job without patents must leave none.
    EXPECT_TRUE(body.select_nodes("//w:tbl").empty());
}

// The harness fixes today as 5 March 2026, so a month or day without padding would show up as "3"
// or "5".
TEST(Job, ReportDatePadsMonthAndDayButNotTheYear)
{
    JobHarness job;
    support::write_list(job.root() / "empty.xlsx", {});
    auto start = fresh_start_data();
    start.list_path = utf8_of(job.root() / "empty.xlsx");
    job.run(start);

    const auto document = support::read_xml_part(job.report(), "word/document.xml");
    std::vector<std::string> run_texts;
    // Collects the text of every run by itself. Looking for "03" as a whole text is stricter than
    // searching the XML, where the same digits could turn up inside some other value.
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
    // Word keeps font size in half-points and exact line spacing in twentieths of a point. At
    // ratio 1.5 the size 42 is 21 points, so 14 unscaled. The heading's 420 is 21 points, 14
    // unscaled, and the date's 780 is 39 points, 26 unscaled. Heading and date thus share a font
    // size but not a line height.
    const struct {
        const char* text;
        const char* line_twips;  // exact spacing in twentieths of a point
    } cases[] = {{"檢索前案", "420"}, {"2026", "780"}, {"03", "780"}, {"05", "780"}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        // Selects the run whose text is exactly this one, so its parent, used further down, is the
        // paragraph that holds the spacing and alignment.
        const auto t = document.select_node((std::string("//w:r[w:t='") + row.text + "']").c_str()).node();
        ASSERT_TRUE(t) << "no run holds the text";
        EXPECT_STREQ(t.select_node("w:rPr/w:sz").node().attribute("w:val").value(), "42");
        const auto fonts = t.select_node("w:rPr/w:rFonts").node();
        EXPECT_STREQ(fonts.attribute("w:ascii").value(), "Arial");
        // Word picks a font by script, so the Chinese font sits in an attribute of its own and
        // must not replace the Latin one.
        EXPECT_STREQ(fonts.attribute("w:eastAsia").value(), "新細明體");
        const auto paragraph = t.parent();
        const auto spacing = paragraph.select_node("w:pPr/w:spacing").node();
        EXPECT_STREQ(spacing.attribute("w:line").value(), row.line_twips);
        EXPECT_STREQ(spacing.attribute("w:lineRule").value(), "exact");
        EXPECT_STREQ(paragraph.select_node("w:pPr/w:jc").node().attribute("w:val").value(), "left");
    }
}

// The job still starts, so the problem is followed by the summary and the marker, and neither a
// report nor a failure list is written.
TEST(Job, UnreadableListIsToldAndNoReportIsWritten)
{
    const std::string save_as_workbook = "，請在 Excel 另存為 .xlsx 活頁簿";
    // The old Excel content is built with its length, 10, because it ends in two NUL bytes at
    // which a string made from the bare literal would stop. A row with create off leaves the file
    // missing, which must read differently from a file that is there but empty.
    const struct {
        const char* name;
        bool create;
        std::string content;
        std::string reason;
    } cases[] = {
        {"missing file", false, "", "檔案不存在"},
        {"CSV text", true, "TWI123456B,X\n", "這是 CSV 文字檔" + save_as_workbook},
        {"old Excel", true, std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0", 10),
         "這是舊版 Excel（.xls）檔或加密的活頁簿，請在 Excel 另存為未加密的 .xlsx 活頁簿"},
        {"empty file", true, "", "不是 .xlsx 活頁簿（不是 ZIP 檔案）" + save_as_workbook},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        JobHarness job;
        const auto list = job.root() / u8"清單.xlsx";
        if (row.create)
            support::write_file(list, row.content);
        auto start = fresh_start_data();
        start.list_path = utf8_of(list);

        const std::string problem = "無法讀取專利清單：" + utf8_of(list) + "：" + row.reason;
        EXPECT_EQ(job.run(start), (std::vector<std::string>{problem, nothing_done, marker}));
        EXPECT_FALSE(std::filesystem::exists(job.report()));
        ASSERT_TRUE(job.outcome());
        EXPECT_TRUE(job.outcome()->started);
        EXPECT_FALSE(job.outcome()->list_read);
        EXPECT_FALSE(job.outcome()->report_path);
        EXPECT_FALSE(job.outcome()->failure_list_path);
        // The outcome carries the very line that was put as progress, path and reason included.
        EXPECT_EQ(job.outcome()->problem, problem);
    }
}

// The start data names no list and the root holds none, so the job fails on the default one. The
// path in its complaint shows where it looked. The other two messages are the summary and the
// marker.
TEST(Job, DefaultListIsTheOneInTheInstallRoot)
{
    JobHarness job;
    const auto messages = job.run(fresh_start_data());
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_NE(messages[0].find(utf8_of(job.root() / u8"檢索專利公開號.xlsx")), std::string::npos);
}

// Only two messages come, with no summary, because the job ends at the template. The list is
// missing as well, but nothing is said of it, since the template is opened first.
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

// Such a template opens as a document but has no place for the patents' tables. Finding that out
// only after the downloads would waste them all, so the check has to come first.
TEST(Job, TemplateWithoutThePlaceholderInABodyParagraphIsRefusedBeforeAnyRequest)
{
    for (const engine_test::HeadinglessTemplate& variant : engine_test::headingless_templates()) {
        SCOPED_TRACE(variant.name);
        fixture::GpssServer server;
        // The page is there to be had, so an empty request log shows that the job never asked, not
        // that it had nothing to ask for.
        engine_test::serve_pages(server, {"TWI123456B"});
        JobHarness job;
        job.environment().gpss_origin = server.origin();
        const auto headingless = job.root() / u8"範本.docx";
        engine_test::write_template_with(headingless, variant.document_xml);
        auto start = job.listing({"TWI123456B"});
        start.template_path = utf8_of(headingless);

        const std::string refused =
            "無法開啟報告範本：" + utf8_of(headingless) + "：範本沒有可放入專利表格的「$$$A1$$$」段落";
        EXPECT_EQ(job.run(start), (std::vector<std::string>{refused, marker}));
        EXPECT_TRUE(server.requests().empty());
        ASSERT_TRUE(job.outcome());
        EXPECT_FALSE(job.outcome()->started);
        EXPECT_EQ(job.outcome()->problem, refused);
        EXPECT_FALSE(job.outcome()->report_path);
        // Stays 0 although the list names one patent, because the list is never reached.
        EXPECT_EQ(job.outcome()->patents, 0u);
        EXPECT_FALSE(std::filesystem::exists(job.report()));
        EXPECT_FALSE(std::filesystem::exists(job.root() / u8"專利數據"));
    }
}

// Skipped rows get a line each but count neither as patents nor as failures: of the four rows
// here, the summary counts 1. The row numbers in the lines are those of the sheet, counted from 1
// with the heading row, so the formula stands in row 3.
TEST(Job, ARowWhoseNumberIsAFormulaWithoutAValueOrHoldsAControlCharacterIsSkippedWithALine)
{
    fixture::GpssServer server;
    // TWI1 is what remains of the fourth row's number if it is cut at its NUL. It gets a page of
    // its own, so such a cut would go through and show in the requests and the success count.
    engine_test::serve_pages(server, {"TWI111111B", "TWI1"});
    JobHarness job;
    job.environment().gpss_origin = server.origin();
    const auto list = job.root() / "list.xlsx";
    support::write_list(list, {{"公開號", "相關性"}, {"TWI111111B", "X"}, {"=C1", "Y", true}, {"TWI1&#0;23456B", "Z"}});
    // Has to follow write_list, as it works on the finished file: the "&#0;" in the fourth row is
    // meant to be read as a character reference, not as the four signs typed.
    support::make_character_references(list);
    auto start = fresh_start_data();
    start.list_path = utf8_of(list);

    EXPECT_EQ(job.run(start), (std::vector<std::string>{"略過標題列：公開號", "第 3 列的公開號是沒有計算結果的公式，已略過",
                                                        "第 4 列的公開號含有控制字元，已略過", "TWI111111B",
                                                        "共 1 筆：成功 1 筆，無法下載 0 筆", marker}));
    // Tested at the end of the request, because "FRURLTWI1" also begins the legitimate request for
    // TWI111111B and a search anywhere in it would match that too.
    for (const std::string& request : server.requests())
        EXPECT_FALSE(request.ends_with("FRURLTWI1")) << "a number cut at its NUL was asked for";
    ASSERT_TRUE(job.outcome());
    EXPECT_EQ(job.outcome()->succeeded, 1u);
    EXPECT_TRUE(job.outcome()->failures.empty());
}

// One entry climbs out of the folder with "..", the other starts at the root of the file system.
// Each has its own reason, and the line names the entry between the template's path and that
// reason.
TEST(Job, TemplateWithAnEntryNamedOutsideItsFolderIsRefusedNamingTheEntry)
{
    const struct {
        const char* entry;
        const char* why;
    } cases[] = {
        {"../../x", "名稱不安全（不可含 . 或 .. 路徑段落）"},
        {"/tmp/x", "名稱不安全（不可以 / 開頭）"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.entry);
        JobHarness job;
        const auto bad_template = job.root() / "template.docx";
        // Starts from the default template and adds a single entry, so that entry is the only
        // ground for a refusal.
        support::copy_zip_with_part(morlain::current_environment().default_template, bad_template, row.entry, "x");
        auto start = fresh_start_data();
        start.template_path = utf8_of(bad_template);

        EXPECT_EQ(job.run(start), (std::vector<std::string>{"無法開啟報告範本：" + utf8_of(bad_template) + "：組件 " +
                                                                row.entry + "：" + row.why,
                                                            marker}));
        ASSERT_TRUE(job.outcome());
        EXPECT_FALSE(job.outcome()->started);
        EXPECT_FALSE(std::filesystem::exists(job.report()));
    }
}

// A folder can't be made beneath a plain file, so the new install root can't come into being. The
// list stays readable, because its path is absolute and root() still returns the harness's own
// folder.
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

// The report's first name is taken before the job begins, so the job must move on to the name with
// "(2)" and leave the existing file's content as it was.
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

// Copies a complete record except for one key. The job must name the missing field and still put
// the marker, which ends the messages of a refused job too.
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

// A collection of an earlier job's PDFs, with a patent's data folder beside it.
void leave_earlier_job(const JobHarness& job)
{
    const auto collection = job.root() / u8"專利檢索公開說明書";
    std::filesystem::create_directories(collection);
    // The two files have different fates: this PDF goes or stays depending on the job, while the
    // title file in the data folder below must outlast every job.
    support::write_file(collection / "old.pdf", "%PDF- of an earlier job");
    std::filesystem::create_directories(job.root() / u8"專利數據" / "TWI999999B");
    support::write_file(job.root() / u8"專利數據" / "TWI999999B" / u8"標題.txt", "kept");
}

TEST(Job, OnlyAJobWithPdfsThatReachesItsPatentsEmptiesTheCollection)
{
    fixture::GpssServer server;
    engine_test::serve_pages(server, {"TWI123456B"});
    // The collection is emptied only if PDFs are wanted, the list can be read and it names at
    // least one patent. Each of the last three rows breaks one of these conditions, so a job that
    // would bring no new PDFs can't cost the user the old ones.
    const struct {
        const char* name;
        bool pdfs;
        std::vector<std::string> numbers;
        bool unreadable_list;
        bool emptied;
    } cases[] = {
        {"PDFs on, a patent listed", true, {"TWI123456B"}, false, true},
        {"PDFs off", false, {"TWI123456B"}, false, false},
        {"PDFs on, the list unreadable", true, {"TWI123456B"}, true, false},
        {"PDFs on, the list empty", true, {}, false, false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new root for each row, because a row that empties the collection would leave nothing
        // for the next to check; the server can be shared.
        JobHarness job;
        job.environment().gpss_origin = server.origin();
        leave_earlier_job(job);
        auto start = job.listing(row.numbers);
        start.output_pdf = row.pdfs;
        // Overwrites the good list that listing() wrote. The start data still points to the same
        // path, so the job now finds text there instead of a workbook.
        if (row.unreadable_list)
            support::write_file(job.root() / "list.xlsx", "TWI123456B,X\n");

        const auto messages = job.run(start);
        EXPECT_EQ(std::filesystem::exists(job.root() / u8"專利檢索公開說明書" / "old.pdf"), !row.emptied);
        EXPECT_EQ(support::read_file(job.root() / u8"專利數據" / "TWI999999B" / u8"標題.txt"), "kept");
        EXPECT_TRUE(std::ranges::none_of(messages, [](const std::string& line) { return line.starts_with("　注意："); }));
    }
}

// A plain file holds the name the collection folder needs. The job must neither delete nor replace
// it, and goes on with both patents.
TEST(Job, AFileAtTheCollectionsNameIsWarnedOfOnceAndCountedAndStays)
{
    fixture::GpssServer server;
    engine_test::serve_pages(server, {"TWI123456B", "TWI111111B"});
    JobHarness job;
    job.environment().gpss_origin = server.origin();
    const auto collection = job.root() / u8"專利檢索公開說明書";
    support::write_file(collection, "the user's own file");
    auto start = job.listing({"TWI123456B", "TWI111111B"});
    start.output_pdf = true;

    const auto messages = job.run(start);

    ASSERT_GE(messages.size(), 3u);
    // Comes before the first patent's line, as the collection is prepared before any patent is
    // handled.
    EXPECT_EQ(messages[0], "　注意：「專利檢索公開說明書」是一個檔案，說明書 PDF 只存於各專利資料夾");
    EXPECT_TRUE(messages[1].starts_with("TWI123456B")) << messages[1];
    // Two patents with PDFs are in the list, so a warning given for each patent would be counted
    // twice here.
    EXPECT_EQ(std::ranges::count(messages, messages[0]), 1) << "said once for the job";
    ASSERT_TRUE(job.outcome());
    EXPECT_EQ(job.outcome()->succeeded, 2u);
    EXPECT_EQ(job.outcome()->warnings, 1u) << "a warning line, counted as every other";
    EXPECT_EQ(support::read_file(collection), "the user's own file");
}

TEST(Job, AnEarlierPdfThatCannotBeRemovedIsWarnedOfAndTheJobGoesOn)
{
#ifdef _WIN32
    GTEST_SKIP() << "Windows keeps access rights in ACLs; the read-only attribute, all that "
                    "std::filesystem::permissions sets there, does not keep files out of a folder";
#else
    fixture::GpssServer server;
    engine_test::serve_pages(server, {"TWI123456B"});
    JobHarness job;
    job.environment().gpss_origin = server.origin();
    leave_earlier_job(job);
    const auto collection = job.root() / u8"專利檢索公開說明書";
    // On POSIX systems, removing a file takes write permission on its folder, not on the file
    // itself, so making the folder read-only is enough to keep old.pdf in place.
    if (!support::make_read_only(collection))
        GTEST_SKIP() << "this user can write into a read-only folder (root)";
    auto start = job.listing({"TWI123456B"});
    start.output_pdf = true;

    const auto messages = job.run(start);
    // Given back before the first ASSERT, which would leave the test early and the folder still
    // locked against being cleared away.
    std::filesystem::permissions(collection, std::filesystem::perms::owner_all);
    ASSERT_GE(messages.size(), 3u);
    // Ends at the colon, because the reason after it comes from the system and its wording varies;
    // that one follows is checked by length.
    const std::string warning = "　注意：無法刪除舊的說明書 PDF：" + utf8_of(collection / "old.pdf") + "：";
    EXPECT_TRUE(messages[0].starts_with(warning)) << messages[0];
    EXPECT_GT(messages[0].size(), warning.size()) << "the system's reason follows";
    EXPECT_TRUE(messages[1].starts_with("TWI123456B")) << messages[1];
    EXPECT_EQ(messages.back(), marker);
    ASSERT_TRUE(job.outcome());
    EXPECT_EQ(job.outcome()->succeeded, 1u) << "the job goes on";
    EXPECT_EQ(job.outcome()->warnings, 1u) << "a warning line, counted as every other";
    EXPECT_TRUE(std::filesystem::exists(job.report()));
    EXPECT_EQ(support::read_file(collection / "old.pdf"), "%PDF- of an earlier job");
#endif
}

}  // namespace
