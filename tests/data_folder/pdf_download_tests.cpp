#include <engine/fetch/errors.hpp>

#include <support/files.hpp>
#include <support/gzip.hpp>

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "pdf_stage.hpp"

namespace {

using support::Captured;
using support::read_file;
using support::names_in;
using data_folder_tests::PdfStage;
using support::write_file;
using data_folder_tests::viewer_page;
using data_folder_tests::viewer_target;

const std::string number = "TWI123456B";
const std::string pdf_target = "/gpss2/gpssbkmusr/12345/pdf/TWBN-I123456.pdf";
const std::string pdf_name = "TWBN-I123456.pdf";

std::string numbered_bytes(std::size_t size, char first)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(first + i % 26);
    return bytes;
}

// The table route of TWI123456B with the drawing's token, its HEAD answering 200.
class PdfDownload : public PdfStage {
protected:
    void SetUp() override
    {
        pdf_token = "12345";
        server.on("GET", viewer_target, {.body = "<html>viewer</html>"});
        server.on("HEAD", pdf_target, {});
    }
    std::string found_line() const { return "公開說明書網址: " + url(pdf_target); }
};

TEST_F(PdfDownload, APdfInPiecesArrivesWholeAndIsCopiedIntoTheCollection)
{
    const std::vector<std::string> pieces = {numbered_bytes(8192, 'a'), numbered_bytes(8192, 'A'),
                                             numbered_bytes(100, '0')};
    server.on("GET", pdf_target, {.content_type = "application/pdf", .chunks = pieces});

    const Captured captured = run(number, viewer_page(viewer_target));

    ASSERT_EQ(captured.error_text(), "");
    EXPECT_EQ(captured.lines, (std::vector<std::string>{found_line(), "成功下載 PDF: " + pdf_name}));
    EXPECT_EQ(read_file(folder(number) / pdf_name), pieces[0] + pieces[1] + pieces[2]);
    EXPECT_EQ(read_file(collection() / pdf_name), pieces[0] + pieces[1] + pieces[2]);
    EXPECT_EQ(names_in(folder(number)), std::set<std::string>{pdf_name});
    EXPECT_EQ(names_in(collection()), std::set<std::string>{pdf_name});
}

struct FailedDownload {
    const char* row;
    fixture::Reply reply;
    std::optional<std::string> earlier;  // a complete copy from an earlier job
    std::string line_start;
};

TEST_F(PdfDownload, APdfThatCannotBeFetchedLeavesTheFolderAsItWas)
{
    // Caps small enough for a test, large enough for the other rows; one attempt, as the fixture's session makes.
    session = morlain::http::Session(
        connections, {.total_time = std::chrono::seconds(2), .streamed_cap = 64 * 1024, .retry = {.retries = 0}});
    const FailedDownload failures[] = {
        {"not found",
         {.status = 404, .body = "<html>Not Found</html>"},
         std::nullopt,
         "下載 PDF 失敗: " + std::string(morlain::http::HttpStatusError(404, url(pdf_target)).what())},
        {"cut off", {.body = numbered_bytes(20000, 'a'), .cut_after = 10000}, std::nullopt, "下載 PDF 失敗: "},
        {"cut off over an earlier copy",
         {.body = numbered_bytes(20000, 'a'), .cut_after = 10000},
         "earlier copy",
         "下載 PDF 失敗: "},
        {"streams past the size cap",
         {.chunks = std::vector<std::string>(256, numbered_bytes(16 * 1024, 'a'))},
         std::nullopt,
         "下載 PDF 失敗: "},
        {"gzip that inflates past the size cap, over an earlier copy",
         {.body = support::gzip(std::string(16 * 1024 * 1024, '%')), .headers = {{"Content-Encoding", "gzip"}}},
         "earlier copy",
         "下載 PDF 失敗: "},
        {"trickles past the time cap, over an earlier copy",
         {.body = numbered_bytes(400, 'a'), .delay_per_piece = std::chrono::milliseconds(250), .piece_size = 2},
         "earlier copy",
         "下載 PDF 失敗: "},
    };
    for (const FailedDownload& failure : failures) {
        SCOPED_TRACE(failure.row);
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(folder(number));
        if (failure.earlier)
            write_file(folder(number) / pdf_name, *failure.earlier);
        server.on("GET", pdf_target, failure.reply);

        const Captured captured = run(number, viewer_page(viewer_target));

        ASSERT_EQ(captured.error_text(), "");
        ASSERT_EQ(captured.lines.size(), 2u);
        EXPECT_EQ(captured.lines[0], found_line());
        EXPECT_EQ(captured.lines[1].rfind(failure.line_start, 0), 0u) << captured.lines[1];
        EXPECT_GT(captured.lines[1].size(), std::string("下載 PDF 失敗: ").size());
        if (failure.earlier) {
            EXPECT_EQ(names_in(folder(number)), std::set<std::string>{pdf_name});
            EXPECT_EQ(read_file(folder(number) / pdf_name), *failure.earlier);
        } else {
            EXPECT_TRUE(names_in(folder(number)).empty());
        }
        EXPECT_FALSE(std::filesystem::exists(collection()));
    }
}

TEST_F(PdfDownload, APdfCutOffOnceIsFetchedAgainIntoTheSameFileAndArrivesWhole)
{
    const std::string pdf = numbered_bytes(30000, 'a');
    server.on_sequence("GET", pdf_target, {{.body = pdf, .cut_after = 20000}, {.body = pdf}});
    session = morlain::http::Session(connections, {.retry = {.sleep = [](std::chrono::milliseconds) {}}});

    const Captured captured = run(number, viewer_page(viewer_target));

    ASSERT_EQ(captured.error_text(), "");
    ASSERT_EQ(captured.lines.size(), 3u);
    EXPECT_EQ(captured.lines[0], found_line());
    const std::string retry_start = "重試 2/3：GET " + url(pdf_target) + "：內容中斷，等待 ";
    EXPECT_EQ(captured.lines[1].rfind(retry_start, 0), 0u) << captured.lines[1];
    EXPECT_EQ(captured.lines[2], "成功下載 PDF: " + pdf_name);
    EXPECT_EQ(read_file(folder(number) / pdf_name), pdf);
    EXPECT_EQ(read_file(collection() / pdf_name), pdf);
    EXPECT_EQ(names_in(folder(number)), std::set<std::string>{pdf_name});
    EXPECT_EQ(names_in(collection()), std::set<std::string>{pdf_name});
}

TEST_F(PdfDownload, APdfFileThatCannotBeCreatedFailsThePatent)
{
    server.on("GET", pdf_target, {.body = "%PDF-1.4"});

    const Captured captured = run_without_folder(number, viewer_page(viewer_target), origin);

    EXPECT_EQ(captured.error_kind(), tessivar::ErrorKind::file_failed) << captured.error_text();
    EXPECT_EQ(captured.lines, std::vector<std::string>{found_line()});
    EXPECT_FALSE(std::filesystem::exists(collection()));
}

TEST_F(PdfDownload, ACollectionFolderThatCannotBeMadeIsPassedOverSilently)
{
    server.on("GET", pdf_target, {.body = "%PDF-1.4"});
    std::filesystem::create_directories(root);
    write_file(collection(), "a file where the folder belongs");

    const Captured captured = run(number, viewer_page(viewer_target));

    ASSERT_EQ(captured.error_text(), "");
    EXPECT_EQ(captured.lines, (std::vector<std::string>{found_line(), "成功下載 PDF: " + pdf_name}));
    EXPECT_EQ(read_file(folder(number) / pdf_name), "%PDF-1.4");
    EXPECT_EQ(names_in(root), (std::set<std::string>{"專利數據", "專利檢索公開說明書"}));
}

TEST_F(PdfDownload, AnUnsafeFileNameFromTheRedirectIsNeverRequested)
{
    pdf_token.reset();
    server.on("GET", viewer_target, {.body = "<html>viewer</html><meta content=\"0; URL='/gpss2/files/CON.pdf'>\">"});

    const Captured captured = run(number, viewer_page(viewer_target));

    EXPECT_EQ(captured.lines,
              (std::vector<std::string>{
                  "公開說明書網址: " + url("/gpss2/files/CON.pdf"),
                  "下載 PDF 失敗: 不安全的檔名「CON.pdf」：不可為裝置名稱（CON、PRN、AUX、NUL、CONIN$、CONOUT$、COM0–9、LPT0–9、COM¹–³、LPT¹–³）"}));
    EXPECT_EQ(new_requests(),
              (std::vector<std::string>{"GET " + std::string(viewer_target), "GET " + std::string(viewer_target)}));
    EXPECT_TRUE(names_in(folder(number)).empty());
}

}  // namespace
