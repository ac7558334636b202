/*
 * Runs the drawing stage against a local fixture server and a temporary folder. The stage gets a
 * list of drawing addresses, tries them in order and saves the first one that works under the
 * patent's folder. The tests then compare the server's request log, the files on disk, the
 * returned path and the token. That token goes in and out of the call: after a drawing it is the
 * path segment behind gpssbkmusr, and without one it keeps its earlier value.
 */
#include <engine/download/drawing_stage.hpp>

#include <fixture/gpss_server.hpp>
#include <support/captured_lines.hpp>
#include <support/files.hpp>
#include <support/temp_dir.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using support::capture_lines;
using support::Captured;
using support::read_file;
using support::names_in;
using support::write_file;
using morlain::save_representative_drawing;

const std::string number = "TWI123456B";
// Holds CR, LF and 0x1A bytes, which text mode on Windows would alter, so the comparison with the
// saved file needs binary writing.
const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "drawing";

class DrawingStage : public testing::Test {
protected:
    fixture::GpssServer server;
    morlain::http::ConnectionPool connections;
    support::TempDir temp;
    // The stage makes the root's parent too, so the root lies one level below a folder it must make.
    std::filesystem::path root = temp / "tessivar" / "Parvendo" / "";
    std::filesystem::path folder = temp / "tessivar" / "Parvendo" / u8"專利數據" / number;
    // The returned path is compared as text: UTF-8, forward slashes, and a single slash after the
    // root although `root` itself ends in a separator.
    std::string folder_text = tessivar::generic_utf8_of(temp / "tessivar" / "Parvendo") + "/專利數據/" + number + "/";
    std::optional<std::string> pdf_token;
    std::optional<std::string> drawing_path;

    std::string url(const std::string& target) const { return server.origin() + target; }

    // An error thrown by the stage ends up in the returned capture. `drawing_path` then keeps its
    // earlier value, so check the error first.
    Captured run(const std::vector<std::string>& drawing_urls)
    {
        return capture_lines(
            [&] { drawing_path = save_representative_drawing(connections, root, number, drawing_urls, pdf_token); });
    }
};

struct FailingStatus {
    const char* row;
    int status;
};

const FailingStatus failing_statuses[] = {{"not found", 404}, {"server error", 500}};

TEST_F(DrawingStage, AFailedAddressIsPassedOverAndTheNextOneSavedAndTheRestNeverAsked)
{
    // Both rounds share one server and one folder, so the second round finds second.png already
    // there and has to end with the same single file.
    for (const FailingStatus& failing : failing_statuses) {
        SCOPED_TRACE(failing.row);
        server.on("GET", "/gpss2/gpssbkmusr/11111/first.png", {.status = failing.status, .body = "error page"});
        server.on("GET", "/gpss2/gpssbkmusr/22222/second.png", {.body = png, .content_type = "image/png"});
        const std::vector<std::string> drawing_urls = {url("/gpss2/gpssbkmusr/11111/first.png"),
                                                       url("/gpss2/gpssbkmusr/22222/second.png"),
                                                       url("/gpss2/gpssbkmusr/33333/third.png")};
        // The server's log keeps growing over the rounds; this mark cuts off what the earlier
        // round asked.
        const std::size_t requests_before = server.requests().size();

        const Captured captured = run(drawing_urls);

        ASSERT_EQ(captured.error_text(), "");
        const std::vector<std::string> requests = server.requests();
        EXPECT_EQ(std::vector<std::string>(requests.begin() + static_cast<long>(requests_before), requests.end()),
                  (std::vector<std::string>{"GET /gpss2/gpssbkmusr/11111/first.png",
                                            "GET /gpss2/gpssbkmusr/22222/second.png"}));
        EXPECT_EQ(drawing_path, folder_text + "second.png");
        EXPECT_EQ(pdf_token, "22222");
        EXPECT_EQ(read_file(folder / "second.png"), png);
        EXPECT_EQ(names_in(folder), std::set<std::string>{"second.png"});
    }
}

TEST_F(DrawingStage, MakesTheFolderChainAlsoWithoutDrawings)
{
    // A value that no address supplies, so a token changed without a drawing would show.
    pdf_token = "77777";

    run({});

    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_EQ(drawing_path, std::nullopt);
    EXPECT_EQ(pdf_token, "77777");
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(DrawingStage, AnAddressWithoutTheFolderMarkOrWithAnUnsafeNameIsNeverAsked)
{
    pdf_token = "77777";
    server.on("GET", "/gpss2/gpssbkmusr/44444/ok.png", {.body = png});
    // The first address has gpssbkmusr only as the start of a longer segment. The second names
    // aux, a reserved device name on Windows even with an extension. Neither may leave its token
    // behind, so 44444 is expected at the end.
    const std::vector<std::string> drawing_urls = {url("/gpss2/gpssbkmusr-old/11111/a.png"),
                                                   url("/gpss2/gpssbkmusr/33333/aux.png"),
                                                   url("/gpss2/gpssbkmusr/44444/ok.png")};

    const Captured captured = run(drawing_urls);

    ASSERT_EQ(captured.error_text(), "");
    EXPECT_EQ(server.requests(), std::vector<std::string>{"GET /gpss2/gpssbkmusr/44444/ok.png"});
    EXPECT_EQ(drawing_path, folder_text + "ok.png");
    EXPECT_EQ(pdf_token, "44444");
    EXPECT_EQ(names_in(folder), std::set<std::string>{"ok.png"});
}

TEST_F(DrawingStage, WhenTheFolderCannotBeMadeEveryDrawingFailsAtWriting)
{
    std::filesystem::create_directories(root);
    // A plain file under the folder's name makes creating the folder chain fail while the root
    // itself exists.
    write_file(root / u8"專利數據", "a file where the folder belongs");
    server.on("GET", "/gpss2/gpssbkmusr/11111/a.png", {.body = png});
    server.on("GET", "/gpss2/gpssbkmusr/22222/b.png", {.body = png});
    const std::vector<std::string> drawing_urls = {url("/gpss2/gpssbkmusr/11111/a.png"),
                                                   url("/gpss2/gpssbkmusr/22222/b.png")};

    const Captured captured = run(drawing_urls);

    ASSERT_EQ(captured.error_text(), "");
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"GET /gpss2/gpssbkmusr/11111/a.png",
                                                           "GET /gpss2/gpssbkmusr/22222/b.png"}));
    EXPECT_FALSE(std::filesystem::exists(folder));
    // After a failed write the stage goes on to the next address, and the path and token it gives
    // back are those of the last one. A returned path is therefore no proof that a file exists
    // there.
    EXPECT_EQ(drawing_path, folder_text + "b.png");
    EXPECT_EQ(pdf_token, "22222");
}

TEST_F(DrawingStage, ANumberThatCannotNameAFolderMakesNothing)
{
    const std::vector<std::string> drawing_urls = {url("/gpss2/gpssbkmusr/11111/a.png")};

    // Calls the stage directly because `run` passes the fixed valid number.
    const Captured captured =
        capture_lines([&] { save_representative_drawing(connections, root, "..\\..\\x", drawing_urls, pdf_token); });

    EXPECT_EQ(captured.error_kind(), tessivar::ErrorKind::unsafe_name);
    EXPECT_EQ(captured.error_text(), "不安全的檔名「..\\..\\x」：不可含路徑分隔符號 / 或 \\");
    // Not even the root's parent exists, so the number is checked before the first folder is made.
    EXPECT_FALSE(std::filesystem::exists(temp / "tessivar"));
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
