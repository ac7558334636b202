/*
 * Checks how the stage finds the address of the specification PDF, mostly by the exact order of
 * requests. It takes the viewer path from a qualifying anchor and asks the viewer. A five-digit
 * token, from the drawing or else from the viewer's answer, leads to the table's address, which a
 * HEAD confirms before the GET. Without such a token the viewer is asked again under its decoded
 * path, and a redirect found there is fetched without a HEAD. If no route gives an address, the
 * result is a miss and not an error.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "pdf_stage.hpp"

namespace {

using support::Captured;
using data_folder_tests::PdfStage;
using data_folder_tests::viewer_page;
using data_folder_tests::viewer_target;
using Miss = morlain::SpecificationResult::Miss;

const std::string table_pdf = "/gpss2/gpssbkmusr/12345/pdf/TWBN-I123456.pdf";

class PdfLocation : public PdfStage {
protected:
    // This answer holds neither a PDF folder nor a redirect; tests that need one register their
    // own. HEAD requests are answered from the registered GET unless a test sets a HEAD reply.
    void SetUp() override { server.on("GET", viewer_target, {.body = "<html>viewer</html>"}); }
};

TEST_F(PdfLocation, AFiveDigitTokenFromTheDrawingGoesStraightToTheTableAddress)
{
    pdf_token = "12345";
    server.on("GET", table_pdf, {.body = "%PDF-1.4", .content_type = "application/pdf"});

    const Captured captured = run("TWI123456B", viewer_page(viewer_target));

    ASSERT_EQ(captured.error_text(), "");
    EXPECT_TRUE(saved_as("TWI123456B", "TWBN-I123456.pdf"));
    EXPECT_EQ(new_requests(),
              (std::vector<std::string>{"GET " + std::string(viewer_target), "HEAD " + table_pdf, "GET " + table_pdf}));
    EXPECT_EQ(pdf_token, "12345");
}

TEST_F(PdfLocation, ANumberHoldingQueryMarksAsksForItsOwnPdf)
{
    pdf_token = "12345";
    // The number without TW and B is x&a=1#1. Unescaped, the # would start a fragment and cut the
    // path short. The saved file keeps the escaped name, while the patent's folder carries the raw
    // number.
    const std::string pdf = "/gpss2/gpssbkmusr/12345/pdf/TWBN-x%26a%3D1%231.pdf";
    server.on("GET", pdf, {.body = "%PDF-1.4", .content_type = "application/pdf"});

    const Captured captured = run("TWx&a=1#1B", viewer_page(viewer_target));

    ASSERT_EQ(captured.error_text(), "");
    EXPECT_TRUE(saved_as("TWx&a=1#1B", "TWBN-x%26a%3D1%231.pdf"));
    EXPECT_EQ(new_requests(), (std::vector<std::string>{"GET " + std::string(viewer_target), "HEAD " + pdf, "GET " + pdf}));
    EXPECT_TRUE(std::filesystem::exists(folder("TWx&a=1#1B") / "TWBN-x%26a%3D1%231.pdf"));
}

TEST_F(PdfLocation, WithoutATokenTheViewerAnswerGivesIt)
{
    // The token is the segment after gpssbkmusr. It is handed back through `pdf_token`, and the
    // usual HEAD and GET follow.
    server.on("GET", viewer_target, {.body = "<iframe src='/gpss2/gpssbkmusr/54321/pdf/TWBN-I123456.pdf'></iframe>"});
    const std::string pdf = "/gpss2/gpssbkmusr/54321/pdf/TWBN-I123456.pdf";
    server.on("GET", pdf, {.body = "%PDF-1.4"});

    run("TWI123456B", viewer_page(viewer_target));

    EXPECT_TRUE(saved_as("TWI123456B", "TWBN-I123456.pdf"));
    EXPECT_EQ(new_requests(),
              (std::vector<std::string>{"GET " + std::string(viewer_target), "HEAD " + pdf, "GET " + pdf}));
    EXPECT_EQ(pdf_token, "54321");
}

TEST_F(PdfLocation, ATokenOfLettersTakesTheDecodedViewerRedirectWithoutHead)
{
    // Not five digits, so it is discarded: the token is empty afterwards.
    pdf_token = "abcde";
    // Decoding turns %3F into ? and %3D into =, which makes the second viewer request differ from
    // the first.
    const std::string viewer = "/gpss2/gpssbkmusr/viewer%3Fno%3DTWI123456B";
    server.on("GET", viewer, {.body = "<html>encoded viewer</html>"});
    server.on("GET", "/gpss2/gpssbkmusr/viewer?no=TWI123456B",
              {.body = R"~(<meta http-equiv="refresh" content="0; URL='/gpss2/files/x.pdf?id=1'>">)~"});
    server.on("GET", "/gpss2/files/x.pdf?id=1", {.body = "%PDF-1.4"});

    run("TWI123456B", viewer_page(viewer));

    // The file name is the last path segment without the query: x.pdf?id=1 is saved as x.pdf.
    EXPECT_TRUE(saved_as("TWI123456B", "x.pdf"));
    EXPECT_EQ(new_requests(), (std::vector<std::string>{"GET " + viewer, "GET /gpss2/gpssbkmusr/viewer?no=TWI123456B",
                                                        "GET /gpss2/files/x.pdf?id=1"}));
    EXPECT_EQ(pdf_token, std::nullopt);
    EXPECT_TRUE(std::filesystem::exists(folder("TWI123456B") / "x.pdf"));
}

TEST_F(PdfLocation, AViewerAnswerWithNeitherPdfFolderNorRedirectGivesNoAddress)
{
    run("TWI123456B", viewer_page(viewer_target));

    EXPECT_EQ(result.miss, Miss::no_address);
    // This path has nothing to decode, so the token search and the redirect search ask the same
    // address.
    EXPECT_EQ(new_requests(),
              (std::vector<std::string>{"GET " + std::string(viewer_target), "GET " + std::string(viewer_target)}));
    EXPECT_EQ(pdf_token, std::nullopt);
}

TEST_F(PdfLocation, AJapaneseNumberOfAnotherKindHasNoAddressAndNoHead)
{
    pdf_token = "12345";

    run("JP6543210B1", viewer_page(viewer_target));

    // The table has no row for Japanese B1. With a valid token the stage stops there and does not
    // fall back to the viewer's redirect.
    EXPECT_EQ(result.miss, Miss::no_address);
    EXPECT_EQ(new_requests(), std::vector<std::string>{"GET " + std::string(viewer_target)});
}

TEST_F(PdfLocation, AChineseFirstFormThatIsNotFoundSendsTheHeadToTheSecondForm)
{
    pdf_token = "12345";
    // No reply is registered for this form. The request list shows that it is tried with a GET,
    // and the HEAD goes to the second form.
    const std::string first = "/gpss2/gpssbkmusr/12345/CNB-212345678.pdf";
    const std::string second = "/gpss2/gpssbkmusr/12345/CNB-212345678U.pdf";
    server.on("GET", second, {.body = "%PDF-1.4"});

    run("CN212345678U", viewer_page(viewer_target));

    EXPECT_TRUE(saved_as("CN212345678U", "CNB-212345678U.pdf"));
    EXPECT_EQ(new_requests(), (std::vector<std::string>{"GET " + std::string(viewer_target), "GET " + first,
                                                        "HEAD " + second, "GET " + second}));
}

struct HeadAnswer {
    const char* row;
    fixture::Reply reply;
};

TEST_F(PdfLocation, AHeadThatDoesNotAnswer200GivesNoAddress)
{
    const HeadAnswer answers[] = {
        {"redirect", {.redirect_to = "/gpss2/elsewhere.pdf"}},
        {"not found", {.status = 404}},
    };
    for (const HeadAnswer& answer : answers) {
        SCOPED_TRACE(answer.row);
        // Set again for each row because the stage may change the token it is given.
        pdf_token = "12345";
        server.on("HEAD", table_pdf, answer.reply);

        run("TWI123456B", viewer_page(viewer_target));

        EXPECT_EQ(result.miss, Miss::no_address);
        // The redirect's target is missing from the list, so a HEAD answered with a redirect is
        // not followed but counts as a failure.
        EXPECT_EQ(new_requests(), (std::vector<std::string>{"GET " + std::string(viewer_target), "HEAD " + table_pdf}));
    }
}

struct AnchorCase {
    const char* row;
    std::string page;
    std::optional<std::string> viewer;  // the viewer path requested, none when no anchor qualifies
};

// An anchor qualifies when its href is exactly javascript:void(0), its onclick holds a call with a
// non-empty path, and its text contains a viewer word. The text is joined across nested tags and
// line breaks before the comparison. The search goes on past an empty call, even within one
// onclick, as the row ending in /v/4 shows. The unclosed call of 300000 characters would exhaust
// the stack of a matcher that recurses per character.
const AnchorCase anchor_cases[] = {
    {"no anchors", "<p>公開說明書</p>", std::nullopt},
    {"anchor without onclick", R"~(<a href="javascript:void(0)">公開說明書</a>)~", std::nullopt},
    {"empty onclick", R"~(<a href="javascript:void(0)" onclick="">公開說明書</a>)~", std::nullopt},
    {"onclick without viewer call", R"~(<a href="javascript:void(0)" onclick="open('/v/1')">公開說明書</a>)~",
     std::nullopt},
    {"viewer call without a path", R"~(<a href="javascript:void(0)" onclick="harder(this,'')">公開說明書</a>)~",
     std::nullopt},
    {"another href", R"~(<a href="#" onclick="harder(this,'/v/1')">公開說明書</a>)~", std::nullopt},
    {"text without a viewer word", R"~(<a href="javascript:void(0)" onclick="harder(this,'/v/1')">說明書</a>)~",
     std::nullopt},
    {"word split over two lines", "<a href=\"javascript:void(0)\" onclick=\"harder(this,'/v/1')\">公告\n說明書</a>",
     "/v/1"},
    {"drawings word", R"~(<a href="javascript:void(0)" onclick="harder(this,'/v/1')"><b>全部</b>圖式</a>)~", "/v/1"},
    {"first anchor without a call, second with one",
     R"~(<a href="javascript:void(0)" onclick="open('/v/1')">公開說明書</a>)~"
     R"~(<a href="javascript:void(0)" onclick="x(); harder(this,'/v/2');">公開說明書</a>)~"
     R"~(<a href="javascript:void(0)" onclick="harder(this,'/v/3')">公開說明書</a>)~",
     "/v/2"},
    {"an empty call, then one with a path", R"~(<a href="javascript:void(0)" onclick="harder(this,''); harder(this,'/v/4')">公開說明書</a>)~",
     "/v/4"},
    {"a very long call that never closes",
     "<a href=\"javascript:void(0)\" onclick=\"harder(this,'" + std::string(300000, 'x') + "\">公開說明書</a>", std::nullopt},
};

TEST_F(PdfLocation, TheFirstQualifyingAnchorWithAViewerCallIsUsed)
{
    for (const AnchorCase& test : anchor_cases) {
        SCOPED_TRACE(test.row);
        pdf_token = "12345";

        // The table has no address for this number, so the run ends after the viewer request and
        // the log holds that request or nothing. The miss is the same in both cases; the log tells
        // them apart.
        run("JP6543210B1", test.page);

        EXPECT_EQ(result.miss, Miss::no_address);
        const std::vector<std::string> requests = new_requests();
        EXPECT_EQ(requests, test.viewer ? std::vector<std::string>{"GET " + *test.viewer} : std::vector<std::string>{});
    }
}

TEST_F(PdfLocation, AViewerRequestThatFailsFailsThePatent)
{
    // Nothing is expected to listen on port 9, so the connection is refused. The viewer request
    // comes before any file is written, so the missing folder plays no part. The failure arrives
    // as an error, not as a miss.
    const Captured captured = run_without_folder("TWI123456B", viewer_page(viewer_target), "http://127.0.0.1:9");

    EXPECT_EQ(captured.error_kind(), tessivar::ErrorKind::no_connection) << captured.error_text();
}

}  // namespace
