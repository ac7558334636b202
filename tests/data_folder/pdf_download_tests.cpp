/*
 * Follows the specification PDF from its download to the copy in the collection folder. The shared
 * fixture runs the stage on a tiny page: the viewer is asked first, then a HEAD checks the PDF's
 * address, then a GET fetches it into the patent's folder, and after that it is copied. The tests
 * vary the GET's answer or block a folder, then look at both folders and the result. A failed
 * download is reported in `result`, whereas a file that cannot be created ends the stage with an
 * error.
 */
#include <support/error_kind.hpp>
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
using Miss = morlain::SpecificationResult::Miss;
using tessivar::ErrorKind;

const std::string number = "TWI123456B";
const std::string pdf_target = "/gpss2/gpssbkmusr/12345/pdf/TWBN-I123456.pdf";
const std::string pdf_name = "TWBN-I123456.pdf";

// Repeats 26 consecutive characters from `first`. Since 8192 is no multiple of 26 and the pieces
// start at different characters, a lost, doubled or swapped piece changes the content.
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
        // Five digits, so the address comes from the table and the viewer's answer needs no PDF
        // link.
        pdf_token = "12345";
        server.on("GET", viewer_target, {.body = "<html>viewer</html>"});
        // Registered apart from the GET, so a test can make the download fail while the check
        // before it still succeeds.
        server.on("HEAD", pdf_target, {});
    }
};

TEST_F(PdfDownload, APdfInPiecesArrivesWholeAndIsCopiedIntoTheCollection)
{
    const std::vector<std::string> pieces = {numbered_bytes(8192, 'a'), numbered_bytes(8192, 'A'),
                                             numbered_bytes(100, '0')};
    server.on("GET", pdf_target, {.content_type = "application/pdf", .chunks = pieces});

    const Captured captured = run(number, viewer_page(viewer_target));

    ASSERT_EQ(captured.error_text(), "");
    EXPECT_TRUE(saved_as(number, pdf_name));
    EXPECT_EQ(read_file(folder(number) / pdf_name), pieces[0] + pieces[1] + pieces[2]);
    EXPECT_EQ(read_file(collection() / pdf_name), pieces[0] + pieces[1] + pieces[2]);
    EXPECT_EQ(names_in(folder(number)), std::set<std::string>{pdf_name});
    EXPECT_EQ(names_in(collection()), std::set<std::string>{pdf_name});
}

struct FailedDownload {
    const char* row;
    fixture::Reply reply;
    // Without a value the patent's folder starts out empty.
    std::optional<std::string> earlier;  // a complete copy from an earlier job
    ErrorKind kind;                      // of the download's error
};

TEST_F(PdfDownload, APdfThatCannotBeFetchedLeavesTheFolderAsItWas)
{
    // Caps small enough for a test, large enough for the other rows; one attempt, as the fixture's session makes.
    session = morlain::http::Session(
        connections, {.streamed_total_time = std::chrono::seconds(2), .streamed_cap = 64 * 1024, .retry = {.retries = 0}});
    // The cap is 65536 bytes, so the 20000-byte bodies fail by the cut alone. The streamed row
    // offers 256 pieces of 16 KiB, 4 MiB in total. The gzip row is small on the wire but inflates
    // to 16 MiB, so the inflated size has to count. The slow row sends 400 bytes in 200 pieces,
    // 250 ms apart: about 50 seconds against a limit of 2, though no single pause is long.
    const FailedDownload failures[] = {
        {"not found", {.status = 404, .body = "<html>Not Found</html>"}, std::nullopt, ErrorKind::http_status},
        {"cut off", {.body = numbered_bytes(20000, 'a'), .cut_after = 10000}, std::nullopt, ErrorKind::body_cut_off},
        {"cut off over an earlier copy",
         {.body = numbered_bytes(20000, 'a'), .cut_after = 10000},
         "earlier copy",
         ErrorKind::body_cut_off},
        {"streams past the size cap",
         {.chunks = std::vector<std::string>(256, numbered_bytes(16 * 1024, 'a'))},
         std::nullopt,
         ErrorKind::stream_too_large},
        {"gzip that inflates past the size cap, over an earlier copy",
         {.body = support::gzip(std::string(16 * 1024 * 1024, '%')), .headers = {{"Content-Encoding", "gzip"}}},
         "earlier copy",
         ErrorKind::stream_too_large},
        {"trickles past the time cap, over an earlier copy",
         {.body = numbered_bytes(400, 'a'), .delay_per_piece = std::chrono::milliseconds(250), .piece_size = 2},
         "earlier copy",
         ErrorKind::too_slow},
    };
    for (const FailedDownload& failure : failures) {
        SCOPED_TRACE(failure.row);
        // Clears what the previous row left, including a collection folder, whose absence is
        // checked below.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(folder(number));
        if (failure.earlier)
            write_file(folder(number) / pdf_name, *failure.earlier);
        server.on("GET", pdf_target, failure.reply);

        const Captured captured = run(number, viewer_page(viewer_target));

        ASSERT_EQ(captured.error_text(), "");
        EXPECT_EQ(result.miss, Miss::download_failed);
        EXPECT_EQ(support::kind_of(result.error), failure.kind);
        EXPECT_EQ(result.saved, std::nullopt);
        // The earlier copy must survive byte for byte with no partial file beside it, so new bytes
        // may not touch the final name before the download is complete.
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
    // Allows retries again, which the fixture's session turns off, and replaces the wait between
    // attempts with nothing so the test does not pause.
    session = morlain::http::Session(connections, {.retry = {.sleep = [](std::chrono::milliseconds) {}}});

    const Captured captured = run(number, viewer_page(viewer_target));

    ASSERT_EQ(captured.error_text(), "");
    EXPECT_TRUE(saved_as(number, pdf_name));
    // The retry repeats the GET alone; the viewer request and the HEAD are not made again.
    EXPECT_EQ(new_requests(), (std::vector<std::string>{"GET " + std::string(viewer_target), "HEAD " + pdf_target,
                                                        "GET " + pdf_target, "GET " + pdf_target}));
    // The second attempt has to start from an empty file: appending to the 20000 bytes of the
    // first would give 50000 instead of 30000.
    EXPECT_EQ(read_file(folder(number) / pdf_name), pdf);
    EXPECT_EQ(read_file(collection() / pdf_name), pdf);
    EXPECT_EQ(names_in(folder(number)), std::set<std::string>{pdf_name});
    EXPECT_EQ(names_in(collection()), std::set<std::string>{pdf_name});
}

TEST_F(PdfDownload, APdfFileThatCannotBeCreatedFailsThePatent)
{
    server.on("GET", pdf_target, {.body = "%PDF-1.4"});

    // The stage does not make the patent's folder itself; the plain `run` does that beforehand.
    const Captured captured = run_without_folder(number, viewer_page(viewer_target), origin);

    EXPECT_EQ(captured.error_kind(), ErrorKind::file_failed) << captured.error_text();
    EXPECT_FALSE(std::filesystem::exists(folder(number)));
    EXPECT_FALSE(std::filesystem::exists(collection()));
}

TEST_F(PdfDownload, ACollectionFolderThatCannotBeMadeIsPassedOverSilently)
{
    server.on("GET", pdf_target, {.body = "%PDF-1.4"});
    std::filesystem::create_directories(root);
    write_file(collection(), "a file where the folder belongs");

    const Captured captured = run(number, viewer_page(viewer_target));

    ASSERT_EQ(captured.error_text(), "");
    EXPECT_TRUE(saved_as(number, pdf_name));
    EXPECT_EQ(read_file(folder(number) / pdf_name), "%PDF-1.4");
    // The second name is the blocking file, still in place. The copy is an extra, and its failure
    // leaves the result a success.
    EXPECT_EQ(names_in(root), (std::set<std::string>{"專利數據", "專利檢索公開說明書"}));
}

TEST_F(PdfDownload, AnUnsafeFileNameFromTheRedirectIsNeverRequested)
{
    // Drops the token from SetUp so that the stage has to look for the address in the viewer's
    // answer.
    pdf_token.reset();
    server.on("GET", viewer_target, {.body = "<html>viewer</html><meta content=\"0; URL='/gpss2/files/CON.pdf'>\">"});

    const Captured captured = run(number, viewer_page(viewer_target));

    ASSERT_EQ(captured.error_text(), "");
    EXPECT_EQ(result.miss, Miss::unsafe_name);
    // The viewer is asked twice, first for a token and then for a redirect. CON is a reserved
    // device name on Windows, and the name is refused before its address is requested.
    EXPECT_EQ(new_requests(),
              (std::vector<std::string>{"GET " + std::string(viewer_target), "GET " + std::string(viewer_target)}));
    EXPECT_TRUE(names_in(folder(number)).empty());
}

}  // namespace
