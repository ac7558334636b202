// The report's finishing: the heading and date line as the shipped template
// sets them, the sizes at the ratio's upper bound, and the properties a job
// stamps.

#include "job_harness.hpp"
#include "report_parts.hpp"

#include <engine/report/report.hpp>

#include <support/list_file.hpp>
#include <support/temp_dir.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;

// Fills the default template with one patent, or runs a whole job, then reads the saved package's
// XML back, so the checks see what a word processor would open. The first two tests share a helper
// that opens, appends, finishes and saves at a given size ratio, and they look up paragraphs by
// how their text starts. The last test drives the job harness with a fixed clock, because a job
// takes the time it stamps from its environment.
const std::filesystem::path shipped_template = morlain::current_environment().default_template;

// Word refuses a font size over 1638 pt and an exact or at-least line spacing over 1584 pt
// (31680 twips); a multiple spacing stops at 132 lines, the same number in 240ths of a line.
constexpr long long word_max_half_points = 3276;
constexpr long long word_max_line = 31680;

// The ratio and the date are all that finish is given; its other settings keep their defaults. The
// file is saved in the caller's folder, so that TempDir must outlive the use of the returned path.
std::filesystem::path finished_report(double size_ratio, const support::TempDir& folder)
{
    morlain::Report report = morlain::Report::open(shipped_template);
    report.append_patent({.number = "TWI123456B", .title = "電子裝置"});
    report.finish({.size_ratio = size_ratio, .date = std::chrono::year{2026} / std::chrono::March / std::chrono::day{5}});
    return report.save(folder.path(), morlain::report_name);
}

// The body paragraph whose text starts with `start`.
pugi::xml_node paragraph_starting(const pugi::xml_document& body, const std::string& start)
{
    // The path takes direct children of the body, so paragraphs inside table cells don't match.
    // Text is compared over the whole paragraph, since a label and its date parts stand in
    // separate runs.
    for (const pugi::xpath_node& paragraph : body.select_nodes("//w:body/w:p"))
        if (support::word_text(paragraph.node()).starts_with(start))
            return paragraph.node();
    // An empty node tests false, and its list of runs is empty, so a caller that loops over runs
    // has to check it first or would pass without checking anything.
    return {};
}

TEST(ReportFinishing, ShippedTitleAndDateLineCarrySizeAndBothFontsOnEveryRun)
{
    const struct {
        double ratio;
        const char* digits_size;   // the filled date parts, in half-points
    } cases[] = {{1, "28"}, {1.5, "42"}};
    for (const auto& row : cases) {
        SCOPED_TRACE("ratio " + std::to_string(row.ratio));
        support::TempDir folder;
        const pugi::xml_document body =
            support::read_xml_part(finished_report(row.ratio, folder), "word/document.xml");
        EXPECT_EQ(support::word_text(paragraph_starting(body, "報告日期：")), "報告日期：2026 年 03 月 05 日");
        EXPECT_TRUE(body.select_node("//w:body/w:p[w:r/w:t='檢索前案']")) << "the heading in a paragraph of its own";
        // These sizes hold at both ratios: the labels stay at 18 pt and 14 pt while the filled
        // date parts grow, 28 half-points times 1.5 being 42.
        const struct {
            const char* starts;
            const char* size;
        } paragraphs[] = {{"專利檢索報告", "36"}, {"報告日期：", "28"}};
        for (const auto& paragraph : paragraphs) {
            const pugi::xml_node found = paragraph_starting(body, paragraph.starts);
            ASSERT_TRUE(found) << paragraph.starts;
            for (pugi::xml_node run : found.children("w:r")) {
                const std::string text = support::word_text(run);
                SCOPED_TRACE(text);
                // A run of digits alone is a filled date part: at ratio 1.5 the run 2026 must have
                // 42 and the label text around it 28. A run without text would count as digits
                // too.
                const bool digits = text.find_first_not_of("0123456789") == std::string::npos;
                const char* size = digits ? row.digits_size : paragraph.size;
                EXPECT_STREQ(run.select_node("w:rPr/w:sz").node().attribute("w:val").value(), size);
                EXPECT_STREQ(run.select_node("w:rPr/w:szCs").node().attribute("w:val").value(), size);
                const pugi::xml_node fonts = run.select_node("w:rPr/w:rFonts").node();
                EXPECT_STREQ(fonts.attribute("w:ascii").value(), "Calibri");
                EXPECT_STREQ(fonts.attribute("w:hAnsi").value(), "Calibri");
                EXPECT_STREQ(fonts.attribute("w:eastAsia").value(), "標楷體");
            }
        }
    }
}

TEST(ReportFinishing, UpperRatioBoundStaysWithinWordsLimits)
{
    support::TempDir folder;
    const std::filesystem::path report = finished_report(channel::max_size_ratio, folder);
    const pugi::xml_document body = support::read_xml_part(report, "word/document.xml");
    const pugi::xml_node heading = body.select_node("//w:r[w:t='檢索前案']").node();
    ASSERT_TRUE(heading);
    EXPECT_STREQ(heading.select_node("w:rPr/w:sz").node().attribute("w:val").value(), "280") << "14 pt at the bound";

    for (const char* part : {"word/document.xml", "word/styles.xml"}) {
        SCOPED_TRACE(part);
        const pugi::xml_document xml = support::read_xml_part(report, part);
        // Counted because the loop below would pass on a part that holds no sizes at all.
        std::size_t sizes = 0;
        for (const pugi::xpath_node& size : xml.select_nodes("//w:sz | //w:szCs")) {
            EXPECT_LE(size.node().attribute("w:val").as_llong(), word_max_half_points);
            ++sizes;
        }
        EXPECT_GT(sizes, 0u);
        for (const pugi::xpath_node& spacing : xml.select_nodes("//w:spacing[@w:line]"))
            EXPECT_LE(spacing.node().attribute("w:line").as_llong(), word_max_line);
    }
    // In twentieths of a point 5200 is 260 pt, ten times 26 pt, just as the heading's 280
    // half-points are 140 pt, ten times 14 pt.
    EXPECT_STREQ(paragraph_starting(body, "報告日期：").select_node("w:pPr/w:spacing").node().attribute("w:line").value(),
                 "5200") << "26 pt at the bound";
}

TEST(ReportFinishing, JobStampsItsTimeInUtcAndDropsThePageCount)
{
    engine_test::JobHarness job;
    // Half a minute before midnight UTC, so a stamp in the local time of a zone east of Greenwich
    // would show the next day and not just another hour.
    job.environment().now = [] { return std::chrono::sys_days{2026y / std::chrono::March / 5} + 23h + 59min + 30s; };
    support::write_list(job.root() / "empty.xlsx", {});
    auto start = engine_test::fresh_start_data();
    start.list_path = engine_test::utf8_of(job.root() / "empty.xlsx");
    job.run(start);

    for (const char* date : {"dcterms:created", "dcterms:modified"}) {
        SCOPED_TRACE(date);
        const engine_test::CoreProperty property = engine_test::core_property(job.report(), date);
        EXPECT_EQ(property.text, "2026-03-05T23:59:30Z");
        EXPECT_EQ(property.type, "dcterms:W3CDTF");
    }
    EXPECT_EQ(engine_test::core_property(job.report(), "dc:creator").text, "Parvendo");
    EXPECT_EQ(engine_test::core_property(job.report(), "cp:lastModifiedBy").text, "Parvendo");
    const pugi::xml_document app =
        support::read_xml_part(job.report(), engine_test::package_part_of_kind(job.report(), "extended-properties"));
    // On a node, empty() asks whether the element exists, so a Pages element without text would
    // fail here too.
    EXPECT_TRUE(app.document_element().child("Pages").empty());
    EXPECT_STREQ(app.document_element().child("Application").text().get(), "Parvendo") << "the rest stays";
}

}  // namespace
