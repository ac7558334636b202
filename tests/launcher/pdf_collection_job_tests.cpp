// The collection of specification PDFs across jobs: only a job that asks for PDFs and reaches
// its patents replaces an earlier job's collection.

#include "full_job.hpp"

#include <map>
#include <string>

namespace {

using full_job::FullJob;
using full_job::Gpss;
using full_job::Patent;
using full_job::written_below;
using support::read_file;

TEST_F(FullJob, TheCollectionStaysAsItWasUntilAJobWithPdfsFetchesItsPatents)
{
    std::vector<Patent> patents = offices;
    patents.push_back({"TWI999999B", "/pdf/TWBN-I999999.pdf"});  // no page: goes to the failure list
    Gpss gpss(patents, read_file(root / "drawing.png"));
    gpss.server.patent_page("TWI999999B", {.status = 404, .body = "not found"});
    ASSERT_EQ(run(patents, gpss).status, 1);
    const auto collection = root / "專利檢索公開說明書";
    const std::map<std::string, std::string> collected = written_below(collection);
    ASSERT_EQ(collected.size(), offices.size());

    support::write_file(root / "清單.csv", "TWI123456B,X\n");
    const auto failure_list = root / "檢索報告 無法下載清單.xlsx";
    const struct {
        const char* name;
        std::string arguments;
        int status;
    } later_jobs[] = {
        {"an unreadable list, PDFs on", "run --pdf --list '" + (root / "清單.csv").string() + "'", 2},
        {"PDFs off", "run --no-pdf --list '" + (root / "list.xlsx").string() + "'", 1},
        {"the failure list fed back, PDFs off", "run --no-pdf --list '" + failure_list.string() + "'", 1},
    };
    for (const auto& job : later_jobs) {
        SCOPED_TRACE(job.name);
        const auto outcome = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(), job.arguments, gpss.server.origin());
        EXPECT_EQ(outcome.status, job.status) << outcome.err;
        EXPECT_EQ(written_below(collection), collected);
    }

    const std::vector<Patent> failing = {patents.back()};
    const auto outcome = run(failing, gpss);
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_FALSE(std::filesystem::exists(collection)) << "emptied, and none of its PDFs arrived";
}

// A file of the user's at the collection's name is never removed: the job says so in a warning line
// and keeps its PDFs in the patents' folders.
TEST_F(FullJob, AFileAtTheCollectionsNameStaysAndThePdfsStayInThePatentsFolders)
{
    Gpss gpss(offices, read_file(root / "drawing.png"));
    const auto collection = root / "專利檢索公開說明書";
    support::write_file(collection, "the user's own file");

    const auto outcome = run(offices, gpss);

    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_TRUE(outcome.err.starts_with("　注意：「專利檢索公開說明書」是一個檔案，說明書 PDF 只存於各專利資料夾\n"))
        << outcome.err;
    EXPECT_EQ(read_file(collection), "the user's own file");
    for (const auto& patent : offices) {
        const std::string pdf = patent.pdf_path.substr(patent.pdf_path.rfind('/') + 1);
        EXPECT_EQ(read_file(root / "專利數據" / patent.number / pdf), "%PDF-1.4 " + patent.number);
    }
}

}  // namespace
