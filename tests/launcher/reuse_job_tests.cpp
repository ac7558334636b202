// `parvendo run --reuse` against the fixture GPSS server: a patent whose folder holds a complete
// set from an earlier job is built from it without a request, every other one is fetched, and
// the report is the one a fetch of every patent writes.

#include "full_job.hpp"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using full_job::Gpss;
using full_job::Patent;
using full_job::written_below;
using support::read_zip_part;

// Runs a first job, then a second with --reuse in the same install root, and judges the second by
// what the fixture server was asked and what lies on disk. The server's request list grows across
// jobs, so each test notes its length before the run in question and reads the tail with
// requests_since. Where requests are expected, the list to match comes from a real fetch into a
// separate root, and report_of compares reports by their word/document.xml part.
class ReuseJob : public full_job::FullJob {
protected:
    // The requests `gpss` got since it had `asked` of them.
    static std::vector<std::string> requests_since(const Gpss& gpss, std::size_t asked)
    {
        // One local copy supplies both iterators; asked must not exceed its size, or the range
        // would start past the end.
        const std::vector<std::string> all = gpss.server.requests();
        return {all.begin() + static_cast<std::ptrdiff_t>(asked), all.end()};
    }

    static std::string report_of(const std::filesystem::path& install_root, const char8_t* name)
    {
        return read_zip_part(install_root / name, "word/document.xml");
    }
};

TEST_F(ReuseJob, AfterAFinishedJobNothingIsAskedAndTheReportIsTheSame)
{
    const Gpss gpss(offices, support::read_file(root / "drawing.png"));
    const struct {
        const char* first;
        const char* again;
    } cases[] = {
        {"--pdf", "--pdf --reuse"},
        {"--no-pdf", "--no-pdf --reuse"},
        {"--pdf", "--pdf --reuse --parallel 4"},
        {"--pdf", "--no-pdf --reuse"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.again);
        // A new root for each row, so that the first report is 檢索報告.docx and the second 檢索報告
        // (2).docx.
        const support::TempDir install_root;
        const auto first = run_in(install_root.path(), offices, gpss, row.first);
        ASSERT_EQ(first.status, 0) << first.err << first.out;
        const auto folders = written_below(install_root / "專利數據");
        const auto collection = install_root / "專利檢索公開說明書";
        const auto collected_of = [&] {
            // A missing collection counts as an empty map, so the row with --no-pdf in both jobs
            // can be compared too.
            return std::filesystem::exists(collection) ? written_below(collection) : std::map<std::string, std::string>{};
        };
        const auto collected = collected_of();
        const std::size_t asked = gpss.server.requests().size();

        const auto again = run_in(install_root.path(), offices, gpss, row.again);

        ASSERT_EQ(again.status, 0) << again.err << again.out;
        EXPECT_EQ(requests_since(gpss, asked), std::vector<std::string>{});
        EXPECT_EQ(again.err, first.err);
        EXPECT_EQ(report_of(install_root.path(), u8"檢索報告 (2).docx"), report_of(install_root.path(), u8"檢索報告.docx"));
        EXPECT_EQ(written_below(install_root / "專利數據"), folders) << "the folders stay as they were";
        if (std::string(row.again).starts_with("--pdf")) {
            EXPECT_EQ(support::names_in(install_root / "專利檢索公開說明書"),
                      (std::set<std::string>{"TWBN-I123456.pdf", "CNA-112345678A.pdf", "USA-2020123456A1.pdf"}));
        } else {
            // The row going from --pdf to --no-pdf --reuse is the telling one: its collection
            // already holds PDFs, which must survive.
            EXPECT_EQ(collected_of(), collected) << "a job without PDFs leaves the collection as it was";
        }
    }
}

TEST_F(ReuseJob, OnlyPatentsWhoseFolderLacksSomethingAreFetched)
{
    std::vector<Patent> patents = offices;
    patents.push_back({"TWI654321B", "/pdf/TWBN-I654321.pdf"});
    patents.push_back({"CN198765432A", "/CNA-198765432A.pdf"});
    const Gpss gpss(patents, support::read_file(root / "drawing.png"));
    ASSERT_EQ(run(patents, gpss).status, 0);
    const auto data = root / "專利數據";
    // A job cut short leaves no marker, and so does a job of a version before markers.
    std::filesystem::remove(data / "TWI123456B" / "下載完成.txt");
    // These three folders keep their marker and each lacks one other file: a marker alone must not
    // pass for a complete set.
    std::filesystem::remove(data / "CN112345678A" / "請求項.txt");
    std::filesystem::remove(data / "US2020123456A1" / "US2020123456A1_0001.png");
    std::filesystem::remove(data / "TWI654321B" / "TWBN-I654321.pdf");
    // offices holds three patents, so the first four are those damaged above, and CN198765432A,
    // the fifth, stays whole.
    const std::vector<Patent> damaged(patents.begin(), patents.begin() + 4);
    const support::TempDir fresh_root;
    // In an empty root all four have to be fetched, which gives the request list the reuse job
    // must match, order included.
    const std::size_t before_fresh = gpss.server.requests().size();
    ASSERT_EQ(run_in(fresh_root.path(), damaged, gpss, "--pdf").status, 0);
    const std::vector<std::string> fetch_of_damaged = requests_since(gpss, before_fresh);
    const std::size_t asked = gpss.server.requests().size();

    const auto again = run(patents, gpss, "--pdf --reuse");

    ASSERT_EQ(again.status, 0) << again.err << again.out;
    EXPECT_EQ(requests_since(gpss, asked), fetch_of_damaged) << "CN198765432A's folder is whole: never asked for";
    EXPECT_EQ(report_of(root.path(), u8"檢索報告 (2).docx"), report_of(root.path(), u8"檢索報告.docx"));
    EXPECT_EQ(support::names_in(root / "專利檢索公開說明書").size(), 5u);
    for (const Patent& patent : damaged)
        EXPECT_TRUE(std::filesystem::exists(data / patent.number / "下載完成.txt")) << patent.number;
}

TEST_F(ReuseJob, PdfsAskedForAfterAJobWithoutThemFetchEveryPatent)
{
    const Gpss gpss(offices, support::read_file(root / "drawing.png"));
    const support::TempDir fresh_root;
    ASSERT_EQ(run_in(fresh_root.path(), offices, gpss, "--pdf").status, 0);
    // No other job has used this server yet, so its whole list is one full fetch with PDFs.
    const std::vector<std::string> fetch_of_all = gpss.server.requests();
    ASSERT_EQ(run(offices, gpss, "--no-pdf").status, 0);
    const std::size_t asked = gpss.server.requests().size();

    ASSERT_EQ(run(offices, gpss, "--pdf --reuse").status, 0);

    // A folder saved without its PDF counts as incomplete as a whole: everything is asked for
    // again, not just the PDFs.
    EXPECT_EQ(requests_since(gpss, asked), fetch_of_all);
    EXPECT_EQ(support::read_file(root / "專利數據" / "TWI123456B" / "下載完成.txt"), "TWBN-I123456.pdf");
}

}  // namespace
