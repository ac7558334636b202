// Each patent's page is parsed once, however many stages read it: counted at
// gumbo's entry point, for one page fetched and for a whole job with its PDFs.

#include "gpss_pages.hpp"
#include "gumbo_parse_count.hpp"
#include "job_harness.hpp"

#include <engine/fetch/connection_pool.hpp>
#include <engine/job/patent_page.hpp>

#include <support/files.hpp>
#include <support/images.hpp>
#include <support/list_file.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using engine_test::fresh_start_data;
using engine_test::gumbo_parses;
using engine_test::JobHarness;
using engine_test::utf8_of;

const std::string marker = "$$$檢索報告完成$$$";
const std::string token_folder = "/gpss2/gpssbkmusr/11223";

// The sample page without its drawings, so the PDF stage takes the token from the viewer's answer.
std::string page_without_drawings(const std::string& number)
{
    std::string page = fixture::sample_patent_page(number);
    const std::string end = "</div>";
    const std::size_t start = page.find("<div class=\"drawings\">");
    page.erase(start, page.find(end, start) + end.size() - start);
    return page;
}

// The name the address table gives a TW invention's PDF.
std::string pdf_name(const std::string& number)
{
    return "TWBN-" + number.substr(2, number.size() - 3) + ".pdf";
}

TEST(ParseCount, FetchingAPageParsesItOnce)
{
    fixture::GpssServer server;
    engine_test::serve_pages(server, {"TWI123456B"});

    morlain::http::ConnectionPool connections;
    const std::size_t before = gumbo_parses();
    const morlain::PatentPage page = morlain::fetch_patent_page(connections, server.origin(), "TWI123456B");
    EXPECT_EQ(gumbo_parses() - before, 1u);
    EXPECT_EQ(page.abstract, "一種電子裝置，包括殼體與散熱結構，散熱結構設置於殼體內。");
    EXPECT_NE(page.claim, "");
}

class ParseCountOfAJob : public ::testing::Test {
protected:
    ParseCountOfAJob()
    {
        job.environment().gpss_origin = server.origin();
        support::write_image(job.root() / "drawing.png", 80, 60);
    }

    // Serves `page` for `number` with its drawing, its PDF and a viewer whose HTML answer names the PDF's folder.
    void serve(const std::string& number, const std::string& page)
    {
        server.patent_page(number, {.body = page});
        server.on("GET", token_folder + "/" + number + "/drawing/" + number + "_0001.png",
                  {.body = support::read_file(job.root() / "drawing.png"), .content_type = "image/png"});
        server.on("GET", "/gpss2/gpsskmc/gpssbkm_pdf?!!" + number,
                  {.body = "<html><body><a href=\"" + token_folder + "/pdf/\">公開說明書</a></body></html>"});
        server.on("GET", token_folder + "/pdf/" + pdf_name(number),
                  {.body = "%PDF-1.4 " + number, .content_type = "application/pdf"});
    }

    fixture::GpssServer server;
    JobHarness job;
};

TEST_F(ParseCountOfAJob, EachPageIsParsedOnceWithItsDrawingAndSpecification)
{
    const std::vector<std::string> numbers = {"TWI111111B", "TWI222222B", "TWI333333B"};
    serve(numbers[0], fixture::sample_patent_page(numbers[0]));
    serve(numbers[1], page_without_drawings(numbers[1]));
    serve(numbers[2], fixture::sample_patent_page(numbers[2]));
    support::write_list(job.root() / "list.xlsx", {{numbers[0], "X"}, {numbers[1], "Y"}, {numbers[2], "A"}});
    auto start = fresh_start_data();
    start.list_path = utf8_of(job.root() / "list.xlsx");
    start.output_pdf = true;

    const std::size_t before = gumbo_parses();
    EXPECT_EQ(job.run(start), (std::vector<std::string>{numbers[0], numbers[1], numbers[2], "共 3 筆：成功 3 筆，無法下載 0 筆", marker}));
    EXPECT_EQ(gumbo_parses() - before, numbers.size());

    ASSERT_TRUE(job.outcome().has_value());
    EXPECT_TRUE(job.outcome()->missing_pdfs.empty());
    for (const std::string& number : numbers) {
        SCOPED_TRACE(number);
        const std::filesystem::path folder = job.root() / u8"專利數據" / number;
        EXPECT_TRUE(std::filesystem::exists(folder / pdf_name(number)));
        EXPECT_EQ(std::filesystem::exists(folder / (number + "_0001.png")), number != numbers[1]);
    }
}

}  // namespace
