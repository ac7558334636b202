// `parvendo run --pdf` against the fixture GPSS server: every patent's
// folder, the report with its drawings, and the job's collection of PDFs.

#include <fixture/gpss_server.hpp>
#include <fixture/sample_page.hpp>
#include <support/files.hpp>
#include <support/images.hpp>
#include <support/list_file.hpp>
#include <support/parvendo_process.hpp>
#include <support/temp_dir.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

using support::names_in;
using support::read_file;

struct Patent {
    std::string number;
    std::string pdf_path;  // where the address table puts its specification, after the token
};

// Serves page, drawings, viewer and specification of every patent, as GPSS does.
class Gpss {
public:
    explicit Gpss(const std::vector<Patent>& patents, const std::string& drawing_bytes)
    {
        for (const Patent& patent : patents) {
            server.patent_page(patent.number, {.body = fixture::sample_patent_page(patent.number)});
            const std::string drawings = "/gpss2/gpssbkmusr/11223/" + patent.number + "/drawing/" + patent.number;
            server.on("GET", drawings + "_0001.png", {.body = drawing_bytes, .content_type = "image/png"});
            server.on("GET", "/gpss2/gpsskmc/gpssbkm_pdf?!!" + patent.number, {.body = "<html>viewer</html>"});
            server.on("GET", "/gpss2/gpssbkmusr/11223" + patent.pdf_path,
                      {.body = "%PDF-1.4 " + patent.number, .content_type = "application/pdf"});
        }
    }

    fixture::GpssServer server;
};

class FullJob : public ::testing::Test {
protected:
    FullJob()
    {
        support::write_image(root / "drawing.png", 800, 600);
    }

    support::ParvendoOutcome run(const std::vector<Patent>& patents, const Gpss& gpss, const std::string& pdf = "--pdf")
    {
        return run_in(root.path(), patents, gpss, pdf);
    }

    // `parvendo run <options>` over `patents`, with `install_root` as its root.
    static support::ParvendoOutcome run_in(const std::filesystem::path& install_root, const std::vector<Patent>& patents,
                                           const Gpss& gpss, const std::string& options)
    {
        std::vector<support::ListRow> rows;
        for (const Patent& patent : patents)
            rows.push_back({patent.number, "X"});
        support::write_list(install_root / "list.xlsx", rows);
        return support::run_parvendo(PARVENDO_EXECUTABLE, install_root,
                                     "run " + options + " --list '" + (install_root / "list.xlsx").string() + "'",
                                     gpss.server.origin());
    }

    support::TempDir root;
    const std::vector<Patent> offices = {
        {"TWI123456B", "/pdf/TWBN-I123456.pdf"},
        {"CN112345678A", "/CNA-112345678A.pdf"},
        {"US2020123456A1", "/USA-2020123456A1.pdf"},
    };
};

TEST_F(FullJob, EveryPatentGetsItsFolderItsTableAndItsSpecification)
{
    const Gpss gpss(offices, read_file(root / "drawing.png"));
    const auto outcome = run(offices, gpss);
    ASSERT_EQ(outcome.status, 0) << outcome.err << outcome.out;
    EXPECT_EQ(outcome.err, "TWI123456B\nCN112345678A\nUS2020123456A1\n共 3 筆：成功 3 筆，無法下載 0 筆\n完成\n");

    std::set<std::string> pdfs;
    for (const Patent& patent : offices) {
        SCOPED_TRACE(patent.number);
        const std::string pdf = patent.pdf_path.substr(patent.pdf_path.rfind('/') + 1);
        pdfs.insert(pdf);
        const auto folder = root / "專利數據" / patent.number;
        EXPECT_EQ(names_in(folder),
                  (std::set<std::string>{patent.number + "_0001.png", pdf, "標題.txt", "申請日.txt", "公開日.txt",
                                         "摘要.txt", "申請人.txt", "說明書全文.txt", "代表圖路徑.txt", "請求項.txt",
                                         "下載完成.txt"}));
        EXPECT_EQ(read_file(folder / pdf), "%PDF-1.4 " + patent.number);
        EXPECT_EQ(read_file(folder / "下載完成.txt"), pdf) << "the marker names the PDF saved with the set";
        EXPECT_EQ(read_file(folder / "標題.txt"), "具有散熱結構之電子裝置");
        EXPECT_EQ(read_file(folder / "代表圖路徑.txt"),
                  (root / "專利數據" / patent.number).generic_string() + "/" + patent.number + "_0001.png");
    }
    EXPECT_EQ(names_in(root / "專利檢索公開說明書"), pdfs);

    const auto report = support::read_xml_part(root / "檢索報告.docx", "word/document.xml");
    EXPECT_EQ(report.select_nodes("//w:tbl").size(), 3u);
    EXPECT_EQ(report.select_nodes("//w:tbl//wp:inline").size(), 3u);
}

TEST_F(FullJob, WithoutTheOptionNoSpecificationIsAskedFor)
{
    const std::vector<Patent> one = {offices[0]};
    const Gpss gpss(one, read_file(root / "drawing.png"));
    ASSERT_EQ(run(one, gpss, "--no-pdf").status, 0);
    EXPECT_EQ(gpss.server.requests(),
              (std::vector<std::string>{"GET /gpss2/gpsskmc/gpssbkm?!!FRURLTWI123456B",
                                        "GET /gpss2/gpssbkmusr/11223/TWI123456B/drawing/TWI123456B_0001.png"}));
    EXPECT_FALSE(std::filesystem::exists(root / "專利數據" / "TWI123456B" / "TWBN-I123456.pdf"));
}

TEST_F(FullJob, SecondRunOverwritesAndCollectsOnlyItsOwnSpecifications)
{
    const Gpss gpss(offices, read_file(root / "drawing.png"));
    ASSERT_EQ(run(offices, gpss).status, 0);
    const std::vector<Patent> second = {offices[1]};
    ASSERT_EQ(run(second, gpss).status, 0);

    EXPECT_EQ(names_in(root / "專利檢索公開說明書"), std::set<std::string>{"CNA-112345678A.pdf"});
    EXPECT_EQ(read_file(root / "專利數據" / "CN112345678A" / "標題.txt"), "具有散熱結構之電子裝置") << "replaced, not appended";
    EXPECT_TRUE(std::filesystem::exists(root / "檢索報告 (2).docx"));
}

TEST_F(FullJob, NumbersThatWouldLeaveTheDataFolderFailAndWriteNothingOutsideIt)
{
    const std::vector<Patent> unsafe = {{"..\\..\\x", "/pdf/x.pdf"}, {"a/b", "/pdf/b.pdf"}, {"..", "/pdf/c.pdf"}};
    const Gpss gpss(unsafe, read_file(root / "drawing.png"));
    const auto before = names_in(root.path());
    const auto outcome = run(unsafe, gpss);

    EXPECT_EQ(outcome.err, "..\\..\\x 無法下載\n　原因：公開號無法作為資料夾名稱\na/b 無法下載\n"
                           "　原因：公開號無法作為資料夾名稱\n.. 無法下載\n　原因：公開號無法作為資料夾名稱\n"
                           "共 3 筆：成功 0 筆，無法下載 3 筆\n完成\n");
    EXPECT_EQ(outcome.status, 1);
    auto after = names_in(root.path());
    for (const char* expected : {"list.xlsx", "專利數據", "檢索報告.docx", "檢索報告 無法下載清單.xlsx"})
        after.erase(expected);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(std::filesystem::exists(root / "專利數據"));
    EXPECT_TRUE(gpss.server.requests().empty()) << "a number that cannot name a folder is never looked up";
    EXPECT_NE(outcome.out.find("不安全的檔名「a/b」"), std::string::npos) << "the diagnostic says why: " << outcome.out;
}

// Every file below `folder` by its path relative to it; a report by its document part, whose
// package also holds the time it was written.
std::map<std::string, std::string> written_below(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file())
            continue;
        const std::string name = std::filesystem::relative(entry.path(), folder).generic_string();
        files[name] = entry.path().extension() == ".docx" ? support::read_zip_part(entry.path(), "word/document.xml")
                                                           : read_file(entry.path());
    }
    return files;
}

// `text` with every `from` replaced by `to`.
std::string replaced(std::string text, const std::string& from, const std::string& to)
{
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
    Gpss gpss(patents, read_file(root / "drawing.png"));
    gpss.server.patent_page("TWI999999B", {.status = 404, .body = "not found"});
    gpss.server.patent_page("TWI777777B", {.body = fixture::sample_patent_page("TWI777777B"), .cut_after = 300});

    support::TempDir sequential_root;
    support::TempDir parallel_root;
    for (const support::TempDir* folder : {&sequential_root, &parallel_root})
        support::write_file(*folder / "drawing.png", read_file(root / "drawing.png"));
    const auto sequential = run_in(sequential_root.path(), patents, gpss, "--pdf");
    const auto parallel = run_in(parallel_root.path(), patents, gpss, "--pdf --parallel 4");

    EXPECT_EQ(parallel.status, 1);
    EXPECT_EQ(parallel.status, sequential.status);
    EXPECT_EQ(parallel.err, sequential.err);
    EXPECT_EQ(replaced(parallel.out, parallel_root.path().string(), "<root>"),
              replaced(sequential.out, sequential_root.path().string(), "<root>"));
    const auto parallel_files = written_below(parallel_root.path());
    EXPECT_EQ(parallel_files.size(), written_below(sequential_root.path()).size());
    for (const auto& [name, content] : written_below(sequential_root.path())) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(parallel_files.contains(name));
        EXPECT_EQ(replaced(parallel_files.at(name), parallel_root.path().generic_string(), "<root>"),
                  replaced(content, sequential_root.path().generic_string(), "<root>"));
    }
    EXPECT_NE(sequential.err.find("USD912345S\n"), std::string::npos) << sequential.err;
    EXPECT_NE(sequential.err.find("TWI999999B 無法下載\n"), std::string::npos) << sequential.err;
    EXPECT_NE(sequential.err.find("TWI777777B 有部分內容無法下載\n"), std::string::npos) << sequential.err;
}

}  // namespace
