// `parvendo run --pdf` against the fixture GPSS server: every patent's
// folder, the report with its drawings, and the job's collection of PDFs.

#include "full_job.hpp"

#include <algorithm>
#include <regex>
#include <set>
#include <string>

namespace {

using full_job::FullJob;
using full_job::Gpss;
using full_job::Patent;
using full_job::written_below;
using support::names_in;
using support::read_file;

TEST_F(FullJob, EveryPatentGetsItsFolderItsTableAndItsSpecification)
{
    // The fixture's constructor has already written this drawing to the root. The server hands out
    // the same bytes for every patent, so the drawings differ only in their names.
    const Gpss gpss(offices, read_file(root / "drawing.png"));
    const auto outcome = run(offices, gpss);
    // Fatal, because the checks that follow read files that exist only if the job succeeded.
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    EXPECT_EQ(outcome.err, "TWI123456B\nCN112345678A\nUS2020123456A1\n共 3 筆：成功 3 筆，無法下載 0 筆\n完成\n");

    std::set<std::string> pdfs;
    for (const Patent& patent : offices) {
        SCOPED_TRACE(patent.number);
        // The saved name is whatever follows the last slash of the address:
        // "/pdf/TWBN-I123456.pdf" gives "TWBN-I123456.pdf".
        const std::string pdf = patent.pdf_path.substr(patent.pdf_path.rfind('/') + 1);
        pdfs.insert(pdf);
        const auto folder = root / "專利數據" / patent.number;
        // The whole set is compared, so an unexpected extra file fails the test just as a missing
        // one does.
        EXPECT_EQ(names_in(folder),
                  (std::set<std::string>{patent.number + "_0001.png", pdf, "標題.txt", "申請日.txt", "公開日.txt",
                                         "摘要.txt", "申請人.txt", "說明書全文.txt", "代表圖路徑.txt", "請求項.txt",
                                         "下載完成.txt"}));
        // The served body ends with the patent's own number, so a specification saved in another
        // patent's folder would show here.
        EXPECT_EQ(read_file(folder / pdf), "%PDF-1.4 " + patent.number);
        EXPECT_EQ(read_file(folder / "下載完成.txt"), pdf) << "the marker names the PDF saved with the set";
        EXPECT_EQ(read_file(folder / "標題.txt"), "具有散熱結構之電子裝置");
        EXPECT_EQ(read_file(folder / "代表圖路徑.txt"),
                  (root / "專利數據" / patent.number).generic_string() + "/" + patent.number + "_0001.png");
    }
    EXPECT_EQ(names_in(root / "專利檢索公開說明書"), pdfs);

    const auto report = support::read_xml_part(root / "檢索報告.docx", "word/document.xml");
    // One table for each patent, and one picture for each table; the second query counts only
    // pictures inside a table.
    EXPECT_EQ(report.select_nodes("//w:tbl").size(), 3u);
    EXPECT_EQ(report.select_nodes("//w:tbl//wp:inline").size(), 3u);
}

TEST_F(FullJob, WithoutTheOptionNoSpecificationIsAskedFor)
{
    const std::vector<Patent> one = {offices[0]};
    const Gpss gpss(one, read_file(root / "drawing.png"));
    ASSERT_EQ(run(one, gpss, "--no-pdf").status, 0);
    // The exact list, in order: the page, then its drawing. The server would also answer for the
    // viewer and the specification, so a request for either would appear here.
    EXPECT_EQ(gpss.server.requests(),
              (std::vector<std::string>{"GET /gpss2/gpsskmc/gpssbkm?!!FRURLTWI123456B",
                                        "GET /gpss2/gpssbkmusr/11223/TWI123456B/drawing/TWI123456B_0001.png"}));
    EXPECT_FALSE(std::filesystem::exists(root / "專利數據" / "TWI123456B" / "TWBN-I123456.pdf"));
}

TEST_F(FullJob, SecondRunOverwritesAndCollectsOnlyItsOwnSpecifications)
{
    const Gpss gpss(offices, read_file(root / "drawing.png"));
    ASSERT_EQ(run(offices, gpss).status, 0);
    // Both runs share one root. The second replaces list.xlsx with a list of one patent, while the
    // folders and PDFs of the first are still there.
    const std::vector<Patent> second = {offices[1]};
    ASSERT_EQ(run(second, gpss).status, 0);

    // The first run left three PDFs in this collection, so the other two must be gone after the
    // second.
    EXPECT_EQ(names_in(root / "專利檢索公開說明書"), std::set<std::string>{"CNA-112345678A.pdf"});
    EXPECT_EQ(read_file(root / "專利數據" / "CN112345678A" / "標題.txt"), "具有散熱結構之電子裝置") << "replaced, not appended";
    // The first report still holds the plain name, so the second is expected under a numbered one.
    EXPECT_TRUE(std::filesystem::exists(root / "檢索報告 (2).docx"));
}

TEST_F(FullJob, NumbersThatWouldLeaveTheDataFolderFailAndWriteNothingOutsideIt)
{
    // The first holds a digit, so that it is not taken for a header row.
    const std::vector<Patent> unsafe = {{"..\\..\\1", "/pdf/x.pdf"}, {"a/b", "/pdf/b.pdf"}, {"..", "/pdf/c.pdf"}};
    const Gpss gpss(unsafe, read_file(root / "drawing.png"));
    // Taken before `run`, which writes list.xlsx itself; that is why the list is among the names
    // removed from `after` below.
    const auto before = names_in(root.path());
    const auto outcome = run(unsafe, gpss);

    EXPECT_EQ(outcome.err, "..\\..\\1 無法下載\n　原因：公開號無法作為資料夾名稱\na/b 無法下載\n"
                           "　原因：公開號無法作為資料夾名稱\n.. 無法下載\n　原因：公開號無法作為資料夾名稱\n"
                           "共 3 筆：成功 0 筆，無法下載 3 筆\n完成\n");
    // The job still writes a report although every patent failed, so the status is 1 and not 2.
    EXPECT_EQ(outcome.status, 1);
    auto after = names_in(root.path());
    for (const char* expected :
         {".parvendo.lock", "list.xlsx", "專利數據", "檢索報告.docx", "檢索報告 無法下載清單.xlsx", "檢索報告 紀錄.txt"})
        after.erase(expected);
    EXPECT_EQ(after, before);
    // The job made the data folder before its first patent; nothing went into it.
    EXPECT_TRUE(std::filesystem::is_directory(root / "專利數據"));
    EXPECT_TRUE(names_in(root / "專利數據").empty());
    EXPECT_TRUE(gpss.server.requests().empty()) << "a number that cannot name a folder is never looked up";
    EXPECT_NE(outcome.out.find("不安全的檔名「a/b」"), std::string::npos) << "the diagnostic says why: " << outcome.out;
}

// `text` without the waits of its retry lines, which vary a little on purpose.
std::string without_waits(const std::string& text)
{
    // A line with "等待 1.5 秒" and one with "等待 1.7 秒" become the same text, so two runs can be
    // compared.
    return std::regex_replace(text, std::regex("等待 [0-9.]+ 秒"), "等待 … 秒");
}

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
    // The search resumes behind the text just put in, so a `to` that contains `from` is not
    // replaced again: "aba" with "a" turned into "aa" gives "aabaa". `from` must not be empty, or
    // the loop would never end.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

TEST_F(FullJob, FetchingFourAtOnceWritesWhatOneAfterAnotherWrites)
{
    std::vector<Patent> patents = offices;
    patents.insert(patents.begin() + 1, {"USD912345S", "/USS-D912345S.pdf"});  // a design patent
    patents.push_back({"TWI999999B", "/pdf/TWBN-I999999.pdf"});                // no page: fails
    patents.push_back({"TWI777777B", "/pdf/TWBN-I777777.pdf"});                // its page breaks off
    patents.push_back(offices[0]);                                              // listed twice
    patents.push_back({"JP6543210B1", "/pdf/JP6543210B1.pdf"});               // no specification address
    // The constructor serves a good page for every number. The two calls after it override that
    // for the patents meant to go wrong, so they have to come later.
    Gpss gpss(patents, read_file(root / "drawing.png"));
    gpss.server.patent_page("TWI999999B", {.status = 404, .body = "not found"});
    gpss.server.patent_page("TWI777777B", {.body = fixture::sample_patent_page("TWI777777B"), .cut_after = 300});

    support::TempDir sequential_root;
    support::TempDir parallel_root;
    for (const support::TempDir* folder : {&sequential_root, &parallel_root})
        support::write_file(*folder / "drawing.png", read_file(root / "drawing.png"));
    // Both runs ask the same server and so get the same answers, but each has its own root so that
    // neither sees the other's files.
    const auto sequential = run_in(sequential_root.path(), patents, gpss, "--pdf");
    const auto parallel = run_in(parallel_root.path(), patents, gpss, "--pdf --parallel 4");

    EXPECT_EQ(parallel.status, 1);
    EXPECT_EQ(parallel.status, sequential.status);
    EXPECT_EQ(parallel.err, sequential.err);
    // The output names files by their full path, and the two roots differ, so each root is
    // replaced by the same word before comparing.
    EXPECT_EQ(without_waits(replaced(parallel.out, parallel_root.path().string(), "<root>")),
              without_waits(replaced(sequential.out, sequential_root.path().string(), "<root>")));
    const auto parallel_files = written_below(parallel_root.path());
    // Equal counts here, together with each sequential name being found below, mean that both runs
    // wrote the same set of files.
    EXPECT_EQ(parallel_files.size(), written_below(sequential_root.path()).size());
    for (const auto& [name, content] : written_below(sequential_root.path())) {
        SCOPED_TRACE(name);
        // Fatal, because `at` below would throw for a name the parallel run did not write.
        ASSERT_TRUE(parallel_files.contains(name));
        EXPECT_EQ(without_waits(replaced(parallel_files.at(name), parallel_root.path().generic_string(), "<root>")),
                  without_waits(replaced(content, sequential_root.path().generic_string(), "<root>")));
    }
    // Two runs could also agree by going wrong in the same way. These lines make sure the list
    // really gave a success, an outright failure and a partly fetched patent.
    EXPECT_NE(sequential.err.find("USD912345S\n"), std::string::npos) << sequential.err;
    EXPECT_NE(sequential.err.find("TWI999999B 無法下載\n"), std::string::npos) << sequential.err;
    EXPECT_NE(sequential.err.find("TWI777777B 有部分內容無法下載\n"), std::string::npos) << sequential.err;
}

}  // namespace
