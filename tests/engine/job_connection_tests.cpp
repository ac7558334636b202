// What the requests of one job share, against the fixture GPSS server: the connection to GPSS,
// and never a patent's cookies.

#include "job_harness.hpp"

#include <fixture/gpss_server.hpp>
#include <fixture/sample_page.hpp>
#include <support/files.hpp>
#include <support/images.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using engine_test::JobHarness;

const std::string marker = "$$$檢索報告完成$$$";

struct Patent {
    std::string number;
    std::string digits;  // what the patent's drawing, viewer and PDF addresses hold of it
    std::string cookie;  // what its page sets, as the Cookie header sends it back; "" for none
};

// Ties a job harness to a fixture GPSS server: the constructor points the job at the server, serve
// registers the replies, and run starts the job and returns its messages. A test calls serve
// before run, since the replies must be in place when the job asks for them.
class JobConnections : public ::testing::Test {
protected:
    JobConnections()
    {
        job.environment().gpss_origin = server.origin();
        support::write_image(drawings.path() / "drawing.png", 80, 60);
    }

    // Serves each patent's page, first drawing, viewer and PDF, as GPSS does.
    void serve(const std::vector<Patent>& patents)
    {
        const std::string drawing = support::read_file(drawings.path() / "drawing.png");
        for (const Patent& patent : patents) {
            fixture::Reply page{.body = fixture::sample_patent_page(patent.number)};
            // Path=/ makes the cookie fit each address on the server, so a request that arrives
            // without it shows that the job held it back, not that the path ruled it out.
            if (!patent.cookie.empty())
                page.headers = {{"Set-Cookie", patent.cookie + "; Path=/"}};
            server.patent_page(patent.number, page);
            server.on("GET", "/gpss2/gpssbkmusr/11223/" + patent.number + "/drawing/" + patent.number + "_0001.png",
                      {.body = drawing, .content_type = "image/png"});
            server.on("GET", "/gpss2/gpsskmc/gpssbkm_pdf?!!" + patent.number, {.body = "<html>viewer</html>"});
            server.on("GET", "/gpss2/gpssbkmusr/11223/pdf/TWBN-I" + patent.digits + ".pdf",
                      {.body = "%PDF-1.4 " + patent.number, .content_type = "application/pdf"});
        }
    }

    std::vector<std::string> run(const std::vector<Patent>& patents, bool pdf, std::int64_t parallel = 1)
    {
        std::vector<std::string> numbers;
        for (const Patent& patent : patents)
            numbers.push_back(patent.number);
        auto start = job.listing(numbers);
        start.output_pdf = pdf;
        start.parallel = parallel;
        return job.run(start);
    }

    // Members are destroyed in reverse order, so the job goes before the server it was pointed at.
    fixture::GpssServer server;
    support::TempDir drawings;
    JobHarness job;
};

TEST_F(JobConnections, EveryPageAndDrawingOfAJobGoesOverOneConnection)
{
    const std::vector<Patent> patents = {
        {"TWI111111B", "111111", ""}, {"TWI222222B", "222222", ""}, {"TWI333333B", "333333", ""}};
    serve(patents);

    ASSERT_EQ(run(patents, false), (std::vector<std::string>{"TWI111111B", "TWI222222B", "TWI333333B",
                                                             "共 3 筆：成功 3 筆，無法下載 0 筆", marker}));

    // Two requests for each of the three patents, page and drawing; run was told not to fetch
    // PDFs, so no viewer or PDF is asked for.
    EXPECT_EQ(server.requests().size(), 6u);
    EXPECT_EQ(server.connections_used(), 1u);
}

// Patents fetched one after another, and several at once.
class JobCookies : public JobConnections, public ::testing::WithParamInterface<std::int64_t> {};

INSTANTIATE_TEST_SUITE_P(Parallel, JobCookies, ::testing::Values(1, 4));

TEST_P(JobCookies, APatentsCookiesGoOnlyWithItsOwnLaterRequestsAndNeverWithADrawing)
{
    const std::vector<Patent> patents = {{"TWI111111B", "111111", "JSESSIONID=first"},
                                         {"TWI222222B", "222222", ""},
                                         {"TWI333333B", "333333", "JSESSIONID=third"}};
    serve(patents);

    // The messages must come in the order of the list even when four patents may be fetched at
    // once.
    ASSERT_EQ(run(patents, true, GetParam()),
              (std::vector<std::string>{"TWI111111B", "TWI222222B", "TWI333333B", "共 3 筆：成功 3 筆，無法下載 0 筆", marker}));

    // Page, drawing, viewer, and the PDF's HEAD and GET for each patent.
    const auto received = server.received();
    ASSERT_EQ(received.size(), 5 * patents.size());
    std::size_t carrying = 0;
    for (const fixture::ReceivedRequest& request : received) {
        SCOPED_TRACE(request.line());
        // The digits identify the patent because each address holds them, while the PDF's has
        // TWBN-I111111 and not the whole number.
        const auto owner = std::find_if(patents.begin(), patents.end(), [&](const Patent& patent) {
            return request.target.find(patent.digits) != std::string::npos;
        });
        ASSERT_NE(owner, patents.end());
        // The page's reply is what sets the cookie, so its request goes out without one, and a
        // drawing's must too. The second patent sets none, so it expects an empty header
        // throughout, and a cookie leaking from a neighbour fails here.
        const bool sets_or_is_a_drawing = request.target == fixture::GpssServer::patent_page_target(owner->number) ||
                                          request.target.find("/drawing/") != std::string::npos;
        const std::string expected = sets_or_is_a_drawing ? "" : owner->cookie;
        EXPECT_EQ(request.header("Cookie"), expected);
        // Counts the requests that should carry a cookie, three for each of the two patents that
        // set one, so the loop cannot pass by expecting none.
        carrying += expected.empty() ? 0 : 1;
    }
    EXPECT_EQ(carrying, 6u) << "the viewer and both PDF requests of the two patents with a cookie";
}

}  // namespace
