// A whole job's report as a user opens it: `parvendo run` against the
// fixture GPSS server, the report turned into a PDF by LibreOffice and read
// back with pdftotext.

#include <fixture/gpss_server.hpp>
#include <support/files.hpp>
#include <support/images.hpp>
#include <support/libreoffice.hpp>
#include <support/list_file.hpp>
#include <support/parvendo_process.hpp>
#include <support/temp_dir.hpp>
#include <support/zip_part.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <regex>
#include <vector>

namespace {

using support::convert_with_libreoffice;
using support::have_program;

// A word pdftotext found on a page and its box, in points.
struct PlacedWord {
    std::string text;
    double left = 0;
    // Measured downwards from the page's upper edge, so bottom is the larger of the two.
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The words of page 1 of `pdf` with their boxes, as `pdftotext -bbox` gives them.
std::vector<PlacedWord> words_of_first_page(const std::filesystem::path& pdf, const std::filesystem::path& out)
{
    // The single quotes keep the shell from splitting a path at a space, so neither path may hold
    // a single quote itself.
    const std::string command = "pdftotext -f 1 -l 1 -bbox '" + pdf.string() + "' '" + out.string() + "'";
    // A failed run gives an empty list, which the caller then reports as a missing date line.
    if (std::system(command.c_str()) != 0)
        return {};
    // Built once and kept for later calls. The word's text is group 5, after the four edges,
    // though it comes first in PlacedWord.
    static const std::regex word(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    const std::string html = support::read_file(out);
    std::vector<PlacedWord> words;
    for (auto match = std::sregex_iterator(html.begin(), html.end(), word); match != std::sregex_iterator(); ++match)
        words.push_back({(*match)[5], std::stod((*match)[1]), std::stod((*match)[2]), std::stod((*match)[3]),
                         std::stod((*match)[4])});
    return words;
}

// The patent page the server answers with. Applicant, dates and abstract are the same for each
// patent; the number, title and drawing vary. The img path has to match the one the test serves
// the drawing under.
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
    if (!have_program("soffice") || !have_program("pdftotext"))
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    support::TempDir root;
    // Three shapes in three formats: five times as wide as high, three times as high as wide, and
    // an ordinary 4:3.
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
        // The JPEG and the BMP are announced as image/png too, so the content type does not tell
        // the run what the bytes are.
        server.on("GET", std::string("/gpss2/gpssbkmusr/11223/") + patent.number + "/" + patent.drawing,
                  {.body = support::read_file(root / patent.drawing), .content_type = "image/png"});
        rows.push_back({patent.number, "X"});
    }
    support::write_list(root / "list.xlsx", rows);

    const auto run = support::run_parvendo(PARVENDO_EXECUTABLE, root.path(),
                                           "run --no-pdf --list '" + (root / "list.xlsx").string() + "'", server.origin());
    ASSERT_EQ(run.status, 0) << run.err;
    const std::time_t now = std::time(nullptr);
    // Copied at once, because localtime returns a pointer to storage that a later call may
    // overwrite.
    const std::tm today = *std::localtime(&now);

    // The file names hang together: LibreOffice keeps the stem of the .docx for the PDF, and
    // pdftotext, given no output name, writes a .txt of the same stem beside it.
    ASSERT_EQ(convert_with_libreoffice(root.path(), root / "檢索報告.docx", "pdf"), 0);
    ASSERT_EQ(std::system(("pdftotext '" + (root / "檢索報告.pdf").string() + "'").c_str()), 0);
    const std::string text = support::read_file(root / "檢索報告.txt");

    EXPECT_NE(text.find("檢索前案"), std::string::npos);
    char date[32];
    // Month and day are padded to two digits, so 5 March 2024 is looked for as "2024 年 03 月 05 日",
    // spaces included.
    std::strftime(date, sizeof date, "%Y 年 %m 月 %d 日", &today);
    EXPECT_NE(text.find(date), std::string::npos) << text;
    EXPECT_EQ(text.find("$$$"), std::string::npos);
    for (const auto& patent : patents) {
        SCOPED_TRACE(patent.number);
        EXPECT_NE(text.find(patent.number), std::string::npos);
        EXPECT_NE(text.find(patent.title), std::string::npos);
    }
    // The date line as laid out: its labels and its filled parts are set in one size, so every
    // word stands as high as the others and each of 年, 月, 日 is one 14 pt em wide.
    const std::vector<PlacedWord> words = words_of_first_page(root / "檢索報告.pdf", root / "page1.html");
    // Only the start is compared, because pdftotext splits words at spaces and whatever follows
    // the label without one belongs to the same word.
    const auto label = std::find_if(words.begin(), words.end(),
                                    [](const PlacedWord& w) { return w.text.starts_with("報告日期"); });
    ASSERT_NE(label, words.end()) << "no date line on page 1";
    std::size_t glyphs = 0;
    for (const PlacedWord& w : words) {
        // Words whose top is within half a point of the label's count as its line; the label
        // itself is among them.
        if (std::abs(w.top - label->top) > 0.5)
            continue;
        SCOPED_TRACE(w.text);
        EXPECT_NEAR(w.bottom - w.top, label->bottom - label->top, 0.1);
        if (w.text == "年" || w.text == "月" || w.text == "日") {
            EXPECT_NEAR(w.right - w.left, 14, 0.2);
            ++glyphs;
        }
    }
    // Without this count the loop would also pass if 年, 月 and 日 had been skipped, because a
    // different size moved their tops or because they were joined to the digits beside them.
    EXPECT_EQ(glyphs, 3u);
    // The variable names a file to copy the PDF to before the temporary folder is removed; unset
    // or empty, nothing is kept. Failed EXPECTs do not prevent the copy, but a failed ASSERT
    // returns before it.
    if (const char* keep = std::getenv("PARVENDO_KEEP_RENDERED"); keep && *keep)
        std::filesystem::copy_file(root / "檢索報告.pdf", keep, std::filesystem::copy_options::overwrite_existing);
}

TEST(ReportRender, TemplateSavedByAWordProcessorIsFilledToo)
{
    if (!have_program("soffice"))
        GTEST_SKIP() << "LibreOffice is not installed";
    support::TempDir root;
    // The re-saved template gets a folder of its own, apart from the list and the report that the
    // run writes into the root.
    std::filesystem::create_directory(root / "saved");
    ASSERT_EQ(convert_with_libreoffice(root / "saved", PARVENDO_SHIPPED_TEMPLATE, "docx:MS Word 2007 XML"), 0);
    // LibreOffice keeps the stem of its input, so this has to be the shipped template's file name;
    // renaming the template means changing it here.
    const auto resaved = root / "saved" / "檢索報告 範本 001.docx";
    ASSERT_TRUE(std::filesystem::exists(resaved));
    fixture::GpssServer server;
    // No answer is set up for none.png, and the run must still end with status 0.
    server.patent_page("TWI123456B", {.body = page("TWI123456B", "具有散熱結構之電子裝置", "none.png")});
    support::write_list(root / "list.xlsx", {{"TWI123456B", "X"}});

    const auto run = support::run_parvendo(
        PARVENDO_EXECUTABLE, root.path(),
        "run --no-pdf --template '" + resaved.string() + "' --list '" + (root / "list.xlsx").string() + "'",
        server.origin());
    ASSERT_EQ(run.status, 0) << run.err;

    const auto report = support::read_xml_part(root / "檢索報告.docx", "word/document.xml");
    // The text is read straight from the .docx, so this test needs LibreOffice but not pdftotext.
    const std::string text = support::word_text(report);
    EXPECT_EQ(text.find("$$$"), std::string::npos) << text;
    EXPECT_NE(text.find("檢索前案"), std::string::npos);
    // The list has one patent, so one table is expected; a second would mean a table left over or
    // filled twice.
    EXPECT_EQ(report.select_nodes("//w:tbl").size(), 1u);
    EXPECT_FALSE(report.select_node("//w:tbl/w:tblPr/w:tblStyle").node().empty()) << "Table Grid survives the re-save";
}

}  // namespace
