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
#include <set>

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
        std::vector<support::ListRow> rows;
        for (const Patent& patent : patents)
            rows.push_back({patent.number, "X"});
        support::write_list(root / "list.xlsx", rows);
        return support::run_parvendo(PARVENDO_EXECUTABLE, root.path(),
                                     "run " + pdf + " --list '" + (root / "list.xlsx").string() + "'",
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
    EXPECT_EQ(outcome.err, "TWI123456B\nCN112345678A\nUS2020123456A1\n完成\n");

    std::set<std::string> pdfs;
    for (const Patent& patent : offices) {
        SCOPED_TRACE(patent.number);
        const std::string pdf = patent.pdf_path.substr(patent.pdf_path.rfind('/') + 1);
        pdfs.insert(pdf);
        const auto folder = root / "專利數據" / patent.number;
        EXPECT_EQ(names_in(folder),
                  (std::set<std::string>{patent.number + "_0001.png", pdf, "標題.txt", "申請日.txt", "公開日.txt",
                                         "摘要.txt", "申請人.txt", "說明書全文.txt", "代表圖路徑.txt", "請求項.txt"}));
        EXPECT_EQ(read_file(folder / pdf), "%PDF-1.4 " + patent.number);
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

    EXPECT_EQ(outcome.err, "..\\..\\x 無法下載\na/b 無法下載\n.. 無法下載\n完成\n");
    EXPECT_EQ(outcome.status, 1);
    auto after = names_in(root.path());
    for (const char* expected : {"list.xlsx", "專利數據", "檢索報告.docx"})
        after.erase(expected);
    EXPECT_EQ(after, before);
    EXPECT_FALSE(std::filesystem::exists(root / "專利數據"));
    EXPECT_TRUE(gpss.server.requests().empty()) << "a number that cannot name a folder is never looked up";
    EXPECT_NE(outcome.out.find("不安全的檔名「a/b」"), std::string::npos) << "the diagnostic says why: " << outcome.out;
}

}  // namespace
