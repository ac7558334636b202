/*
 * Fetches a patent's page and extracts from it what the later steps need. A status other than OK,
 * or a page without a single field label, ends the work with an exception before any field is
 * extracted. The session and the parsed document move into the result, so that the specification
 * PDF can be fetched with them afterwards.
 */
#include <engine/job/patent_page.hpp>

#include <engine/extract/abstract_claim.hpp>
#include <engine/core/diagnostics.hpp>
#include <engine/extract/drawings.hpp>
#include <engine/extract/html/page_text.hpp>
#include <engine/fetch/decode.hpp>
#include <engine/fetch/errors.hpp>
#include <engine/fetch/response.hpp>
#include <engine/fetch/url.hpp>
#include <engine/download/request_limits.hpp>

#include <toolkit/errors/error.hpp>

#include <utility>

namespace morlain {
namespace {

constexpr const char* status_failure_line = "無法讀取網頁，HTTP 狀態碼：";
constexpr const char* images_found_line = "找到的圖片 URL:";
constexpr const char* not_patent_page_line = "網頁沒有任何專利欄位的標籤：";

// The page's bytes decoded and parsed. Each form goes as soon as the next is
// made: the tree keeps its own copy of the text.
html::Document parsed_page(std::string bytes)
{
    // The exchange hands over a temporary that dies with this statement; if decode_text only
    // viewed its argument, a plain move would keep the bytes until the return.
    const std::string html = http::decode_text(std::exchange(bytes, {}));
    return html::Document(html);
}

}  // namespace

std::string patent_page_url(const std::string& origin, const std::string& number)
{
    return origin + patent_page_path + http::percent_encoded(number);
}

PatentPage fetch_patent_page(http::ConnectionPool& connections, const std::string& origin, const std::string& number)
{
    const std::string url = patent_page_url(origin, number);
    http::Session session(connections, request_limits());
    diagnostic(url);
    http::Response response = session.get(url);
    if (response.status != http::status_ok) {
        diagnostic(status_failure_line + std::to_string(response.status));
        throw http::HttpStatusError::page_not_ok(response.status, url, response.attempts);
    }

    html::Document document = parsed_page(std::move(response.body));
    const std::string text = html::page_text(document);
    std::vector<std::string> missing = missing_labels(text);
    // A page that lacks some labels is still used, and each of them becomes a warning later. Only
    // when all are missing is it taken for another kind of page, even though its status was OK.
    if (missing.size() == field_label_count)
        throw tessivar::Error(tessivar::ErrorKind::not_patent_page, not_patent_page_line + url);
    PageFields fields = extract_fields(document, text);
    std::string abstract = abstract_of(document);
    std::string claim = claims_of(document);
    // Only the body was moved out of the response, so final_url can still be read; it is used
    // instead of `url` because a redirect may have changed the page's address.
    const std::vector<std::string> images = image_addresses(document, response.final_url);
    diagnostic(images_found_line);
    std::vector<std::string> drawing_urls = drawing_addresses(images);
    for (const std::string& address : drawing_urls)
        diagnostic(address);

    // The document is moved out here, so whatever is read from it has to be read above.
    return PatentPage{
        .url = url,
        .session = std::move(session),
        .document = std::move(document),
        .fields = std::move(fields),
        .missing_labels = std::move(missing),
        .abstract = std::move(abstract),
        .claim = std::move(claim),
        .drawing_urls = std::move(drawing_urls),
    };
}

}  // namespace morlain
