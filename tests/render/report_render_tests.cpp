// A whole job's report as a user opens it: `parvendo run` against the
// fixture GPSS server, the report turned into a PDF by LibreOffice and read
// back with pdftotext.

#include <fixture/gpss_server.hpp>
#include <support/files.hpp>
#include <support/images.hpp>
#include <support/list_file.hpp>
#include <support/parvendo_process.hpp>
#include <support/temp_dir.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

bool have(const char* program)
{
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Converts `file` with LibreOffice into `format` ("pdf", "docx:MS Word 2007 XML") in `folder`.
int convert(const std::filesystem::path& folder, const std::filesystem::path& file, const std::string& format)
{
    const std::string command = "cd '" + folder.string() + "' && soffice --headless --norestore " +
                                "-env:UserInstallation=file://" + (folder / "profile").string() + " --convert-to '" +
                                format + "' --outdir '" + folder.string() + "' '" + file.string() + "' >/dev/null 2>&1";
    return std::system(command.c_str());
}

std::string page(const std::string& number, const std::string& title, const std::string& drawing)
{
    return "<html><body><span>GPSS</span> <span>" + title + "</span><table>"
           "<tr><td>申請人</td><td>華星電子股份有限公司</td></tr>"
           "<tr><td>申請日</td><td>20210315</td></tr><tr><td>公開日</td><td>20220101</td></tr></table>"
           "<div class=\"divsum_AB\">一種裝置，包括殼體。</div>"
           "<img src=\"/gpss2/gpssbkmusr/11223/" + number + "/" + drawing + "\"></body></html>";
}

TEST(ReportRender, LibreOfficeShowsHeadingDateTitlesAndNumbers)
{
    if (!have("soffice") || !have("pdftotext"))
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    support::TempDir root;
    support::write_image(root / "wide.png", 1000, 200);
    support::write_image(root / "tall.jpg", 300, 900, support::ImageFormat::jpeg);
    support::write_image(root / "design.bmp", 800, 600, support::ImageFormat::bmp);

    const struct {
        const char* number;
        const char* title;
        const char* drawing;
    } patents[] = {
        {"TWI123456B", "具有散熱結構之電子裝置", "wide.png"},
        {"US2020123456A1", "Heat dissipating housing", "tall.jpg"},
        {"TWD212345S", "散熱器之部分", "design.bmp"},
    };
    fixture::GpssServer server;
    std::vector<support::ListRow> rows;
    for (const auto& patent : patents) {
        server.patent_page(patent.number, {.body = page(patent.number, patent.title, patent.drawing)});
        server.on("GET", std::string("/gpss2/gpssbkmusr/11223/") + patent.number + "/" + patent.drawing,
                  {.body = support::read_file(root / patent.drawing), .content_type = "image/png"});
        rows.push_back({patent.number, "X"});
    }
    support::write_list(root / "list.xlsx", rows);

    const auto run = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(),
                                           "run --no-pdf --list '" + (root / "list.xlsx").string() + "'", server.origin());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::time_t now = std::time(nullptr);
    const std::tm today = *std::localtime(&now);

    ASSERT_EQ(convert(root.path(), root / "檢索報告.docx", "pdf"), 0);
    ASSERT_EQ(std::system(("pdftotext '" + (root / "檢索報告.pdf").string() + "'").c_str()), 0);
    const std::string text = support::read_file(root / "檢索報告.txt");

    EXPECT_NE(text.find("檢索前案"), std::string::npos);
    char date[32];
    std::strftime(date, sizeof date, "%Y 年 %m 月 %d 日", &today);
    EXPECT_NE(text.find(date), std::string::npos) << text;
    EXPECT_EQ(text.find("$$$"), std::string::npos);
    for (const auto& patent : patents) {
        SCOPED_TRACE(patent.number);
        EXPECT_NE(text.find(patent.number), std::string::npos);
        EXPECT_NE(text.find(patent.title), std::string::npos);
    }
    if (const char* keep = std::getenv("PARVENDO_KEEP_RENDERED"); keep && *keep)
        std::filesystem::copy_file(root / "檢索報告.pdf", keep, std::filesystem::copy_options::overwrite_existing);
}

TEST(ReportRender, TemplateSavedByAWordProcessorIsFilledToo)
{
    if (!have("soffice"))
        GTEST_SKIP() << "LibreOffice is not installed";
    support::TempDir root;
    std::filesystem::create_directory(root / "saved");
    ASSERT_EQ(convert(root / "saved", PARVENDO_SHIPPED_TEMPLATE, "docx:MS Word 2007 XML"), 0);
    const auto resaved = root / "saved" / "檢索報告 範本 001.docx";
    ASSERT_TRUE(std::filesystem::exists(resaved));
    fixture::GpssServer server;
    server.patent_page("TWI123456B", {.body = page("TWI123456B", "具有散熱結構之電子裝置", "none.png")});
    support::write_list(root / "list.xlsx", {{"TWI123456B", "X"}});

    const auto run = support::run_parvendo(
        PARVENDO_EXECUTABLE, root.path(),
        "run --no-pdf --template '" + resaved.string() + "' --list '" + (root / "list.xlsx").string() + "'",
        server.origin());
    ASSERT_EQ(run.status, 0) << run.err;

    const auto report = support::read_xml_part(root / "檢索報告.docx", "word/document.xml");
    const std::string text = support::word_text(report);
    EXPECT_EQ(text.find("$$$"), std::string::npos) << text;
    EXPECT_NE(text.find("檢索前案"), std::string::npos);
    EXPECT_EQ(report.select_nodes("//w:tbl").size(), 1u);
    EXPECT_FALSE(report.select_node("//w:tbl/w:tblPr/w:tblStyle").node().empty()) << "Table Grid survives the re-save";
}

}  // namespace
