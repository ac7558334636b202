// The warning lines of a job: what a patent that went through still went without, after its
// own line, counted in the outcome, against the fixture GPSS server.

#include "gpss_pages.hpp"
#include "job_harness.hpp"

#include <support/files.hpp>
#include <support/images.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine_test::JobHarness;
using engine_test::utf8_of;

// Closes each expected list of lines below, after the line with the totals.
const std::string marker = "$$$檢索報告完成$$$";
// Only the fixed front part of the warning. The reason that follows it varies, so tests compare
// lines after without_drawing_reasons has cut it off. The grid warning below has no such tail and
// is compared whole.
const std::string drawing_warning = "　注意：代表圖未能放入報告：";
const std::string grid_warning = "　注意：範本沒有「Table Grid」表格樣式，表格不含格線";

// The shipped template with its "Table Grid" style renamed, written as `target`.
void write_template_without_grid(const std::filesystem::path& target)
{
    // The shipped template is only read; the changed copy goes to `target`, so other jobs still
    // find the style.
    const std::filesystem::path shipped = morlain::current_environment().default_template;
    std::string styles = support::read_zip_part(shipped, "word/styles.xml");
    // Each search starts again at the front, and the loop ends because the new name does not
    // contain the old one. Both names are ten bytes long, which is the length passed to replace.
    for (std::size_t at; (at = styles.find("Table Grid")) != std::string::npos;)
        styles.replace(at, 10, "Plain List");
    support::copy_zip_with_part(shipped, target, "word/styles.xml", styles);
}

// Joins one fixture server to one job. Tests that run several jobs make their own harness for each
// run and leave `job` unused, but they share this server, so pages registered on it remain for the
// later runs.
class JobWarning : public ::testing::Test {
protected:
    // Without this the job would not ask the fixture server for its pages. A harness made inside a
    // test needs the same assignment.
    JobWarning() { job.environment().gpss_origin = server.origin(); }

    // Serves the sample page for `number`, with a representative drawing that is no picture.
    void serve_with_unreadable_drawing(const std::string& number)
    {
        // The page itself is the normal sample, and the drawing's address answers with an
        // image/png type. Only the bytes of the body are wrong, so the patent can go through while
        // its picture cannot be used.
        engine_test::serve_pages(server, {number});
        server.on("GET", "/gpss2/gpssbkmusr/11223/" + number + "/drawing/" + number + "_0001.png",
                  {.body = "not a picture", .content_type = "image/png"});
    }

    // The job's lines, each drawing warning cut after its prefix: its reason names a file of the root.
    static std::vector<std::string> without_drawing_reasons(std::vector<std::string> lines)
    {
        // The vector was taken by value, so the caller's lines stay as they were. Lines without
        // the full prefix, such as the grid warning, pass through unchanged even though they also
        // begin with 注意.
        for (std::string& line : lines)
            if (line.starts_with(drawing_warning))
                line = drawing_warning + "…";
        return lines;
    }

    // Declared before the job, so the server is built first and destroyed last, and it is there
    // for as long as the job lives.
    fixture::GpssServer server;
    JobHarness job;
};

// Runs the same three patents with the shipped template and with one lacking the grid style. Only
// the second and third patents have a bad drawing, so the first shows which warnings come from the
// template alone.
TEST_F(JobWarning, ADrawingThatCannotBePlacedOrATemplateWithoutTheGridIsAWarningAfterThePatentsLine)
{
    // A missing grid style warns once for each patent, ahead of that patent's drawing warning. The
    // count in the second row is therefore 3 grid warnings plus 2 drawing warnings, 5 in all. The
    // third row expects the same lines with three at once, so order must follow the list and not
    // the downloads.
    const struct {
        const char* name;
        bool without_grid;
        std::int64_t parallel;
        std::vector<std::string> lines;
        std::size_t warnings;
    } cases[] = {
        {"an unreadable drawing", false, 1,
         {"TWI111111B", "TWD222222S", drawing_warning + "…", "TWI333333B", drawing_warning + "…",
          "共 3 筆：成功 3 筆，無法下載 0 筆", marker},
         2},
        {"no grid style", true, 1,
         {"TWI111111B", grid_warning, "TWD222222S", grid_warning, drawing_warning + "…", "TWI333333B", grid_warning,
          drawing_warning + "…", "共 3 筆：成功 3 筆，無法下載 0 筆", marker},
         5},
        {"no grid style, three at once", true, 3,
         {"TWI111111B", grid_warning, "TWD222222S", grid_warning, drawing_warning + "…", "TWI333333B", grid_warning,
          drawing_warning + "…", "共 3 筆：成功 3 筆，無法下載 0 筆", marker},
         5},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // A new harness for each row keeps the outcome and the files of one run out of the next.
        JobHarness fresh_job;
        fresh_job.environment().gpss_origin = server.origin();
        engine_test::serve_pages(server, {"TWI111111B"});
        serve_with_unreadable_drawing("TWD222222S");
        serve_with_unreadable_drawing("TWI333333B");
        auto start = fresh_job.listing({"TWI111111B", "TWD222222S", "TWI333333B"});
        start.parallel = row.parallel;
        if (row.without_grid) {
            // The copy has to exist before the run, and it lies in this job's own root.
            write_template_without_grid(fresh_job.root() / "no-grid.docx");
            start.template_path = utf8_of(fresh_job.root() / "no-grid.docx");
        }
        EXPECT_EQ(without_drawing_reasons(fresh_job.run(start)), row.lines);
        // The outcome is read through a dereference from here on, so an absent one must end the
        // test first.
        ASSERT_TRUE(fresh_job.outcome());
        EXPECT_EQ(fresh_job.outcome()->warnings, row.warnings);
        // A warning neither lowers the successes nor adds a failure.
        EXPECT_EQ(fresh_job.outcome()->succeeded, 3u);
        EXPECT_TRUE(fresh_job.outcome()->failures.empty());
    }
}

// A picture that is valid but too large gets a fixed warning without a reason, so these lines are
// compared as they come, with nothing cut.
TEST_F(JobWarning, ADrawingOverThePixelBudgetIsAWarningOfItsOwnAndTheTableStays)
{
    const std::filesystem::path bomb = job.root() / "bomb.png";
    // 30000 by 30000 is 900 million pixels. Being blank and one bit deep, the picture compresses
    // well, so the served body stays small beside what decoding it would take.
    support::write_blank_bilevel_png(bomb, 30000, 30000);
    engine_test::serve_pages(server, {"TWI111111B", "TWD222222S"});
    // `number` is a plain character pointer, so the std::string in the path is what makes the
    // additions work.
    for (const char* number : {"TWI111111B", "TWD222222S"})
        server.on("GET", "/gpss2/gpssbkmusr/11223/" + std::string(number) + "/drawing/" + number + "_0001.png",
                  {.body = support::read_file(bomb), .content_type = "image/png"});
    const std::string too_large = "　注意：代表圖過大，未放入報告";
    EXPECT_EQ(job.run(job.listing({"TWI111111B", "TWD222222S"})),
              (std::vector<std::string>{"TWI111111B", too_large, "TWD222222S", too_large, "共 2 筆：成功 2 筆，無法下載 0 筆",
                                        marker}));
    ASSERT_TRUE(job.outcome());
    EXPECT_EQ(job.outcome()->warnings, 2u);
    EXPECT_EQ(job.outcome()->succeeded, 2u);
    const auto xml = support::read_xml_part(job.report(), "word/document.xml");
    // One table for each patent remains, and the next check finds no inline picture anywhere in
    // the document.
    EXPECT_EQ(xml.select_nodes("//w:body/w:tbl").size(), 2u);
    EXPECT_TRUE(xml.select_node("//wp:inline").node().empty());
}

// For this design patent the abstract shares a table row with the place of the drawing, so a
// failed drawing must not take the text with it.
TEST_F(JobWarning, ADesignPatentWhoseDrawingFailsKeepsItsAbstract)
{
    serve_with_unreadable_drawing("TWD222222S");
    job.run(job.listing({"TWD222222S"}));
    const auto xml = support::read_xml_part(job.report(), "word/document.xml");
    const pugi::xml_node table = xml.select_node("//w:body/w:tbl").node();
    // Index 4 is the fifth row, counted from zero. A change in the report's row order has to be
    // followed here.
    const auto abstract_row = table.select_nodes("w:tr")[4].node();
    EXPECT_TRUE(abstract_row.select_node(".//wp:inline").node().empty());
    EXPECT_TRUE(support::word_text(abstract_row).starts_with("摘要：")) << support::word_text(abstract_row);
    // Sizes are in bytes; being longer than the label alone proves that some abstract text follows
    // it.
    EXPECT_GT(support::word_text(abstract_row).size(), std::string("摘要：").size());
}

// The sample page of `number` with each of `replaced` (text, replacement) replaced.
std::string altered_page(const std::string& number, const std::vector<std::pair<std::string, std::string>>& replaced)
{
    // Replaces the first match of each text, in the order given, so a later pair searches the page
    // as already changed. A text that is not found marks the test as failed and is skipped, since
    // replace would throw on npos. EXPECT is used because ASSERT cannot return from a function
    // that gives a value.
    std::string page = fixture::sample_patent_page(number);
    for (const auto& [text, replacement] : replaced) {
        const std::size_t at = page.find(text);
        EXPECT_NE(at, std::string::npos) << text;
        if (at != std::string::npos)
            page.replace(at, text.size(), replacement);
    }
    return page;
}

std::string missing_label_warning(const std::string& label)
{
    return "　注意：網頁缺少「" + label + "」欄位，GPSS 網頁格式可能已改變";
}

// Three pages each lack something the parser looks for, and a fourth is complete. All four must
// reach the report, with the warnings under the patent they belong to.
TEST_F(JobWarning, APageLackingALabelOfTheFieldsGivesAWarningForEachAndStillGoesThrough)
{
    const std::string applicant = R"(<td class="dettb01">申請人</td>)";
    const std::string application_day = R"(<td class="dettb01">申請日</td>)";
    const std::string publication_day = R"(<td class="dettb01">公開日</td>)";
    const std::string title = R"(<span class="brand">GPSS</span>)";
    // Keeps the cell and its class and changes only the words, so the table's shape is intact and
    // just the label is missing.
    const std::string other_label = R"(<td class="dettb01">其他</td>)";
    server.patent_page("TWI111111B", {.body = altered_page("TWI111111B", {{applicant, other_label}})});
    server.patent_page("TWI222222B", {.body = altered_page("TWI222222B", {{application_day, other_label},
                                                                         {publication_day, other_label}})});
    server.patent_page("TWI333333B", {.body = altered_page("TWI333333B", {{title, "<span>TIPO</span>"}})});
    engine_test::serve_pages(server, {"TWI444444B"});
    for (const std::int64_t parallel : {1, 3}) {
        SCOPED_TRACE(parallel);
        JobHarness fresh_job;
        fresh_job.environment().gpss_origin = server.origin();
        auto start = fresh_job.listing({"TWI111111B", "TWI222222B", "TWI333333B", "TWI444444B"});
        start.parallel = parallel;
        EXPECT_EQ(fresh_job.run(start),
                  (std::vector<std::string>{"TWI111111B", missing_label_warning("申請人"), "TWI222222B",
                                            missing_label_warning("申請日"), missing_label_warning("公開日"),
                                            "TWI333333B", missing_label_warning("GPSS"), "TWI444444B",
                                            "共 4 筆：成功 4 筆，無法下載 0 筆", marker}));
        ASSERT_TRUE(fresh_job.outcome());
        // One for the applicant, two for the two dates, one for the title and none for the last
        // page make 4.
        EXPECT_EQ(fresh_job.outcome()->warnings, 4u);
        EXPECT_EQ(fresh_job.outcome()->succeeded, 4u);
        const auto xml = support::read_xml_part(fresh_job.report(), "word/document.xml");
        EXPECT_EQ(xml.select_nodes("//w:body/w:tbl").size(), 4u);
    }
}

// The counterpart to the tests above: a complete page gives no extra line, and the outcome holds
// zero.
TEST_F(JobWarning, AJobWithoutWarningsCountsNone)
{
    engine_test::serve_pages(server, {"TWI111111B"});
    EXPECT_EQ(job.run(job.listing({"TWI111111B"})),
              (std::vector<std::string>{"TWI111111B", "共 1 筆：成功 1 筆，無法下載 0 筆", marker}));
    ASSERT_TRUE(job.outcome());
    EXPECT_EQ(job.outcome()->warnings, 0u);
}

}  // namespace
