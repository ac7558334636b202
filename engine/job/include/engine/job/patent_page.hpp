#pragma once
// A patent's page on GPSS: fetched through a new session on the job's connections and taken apart
// into the fields of the patent's record and the addresses of its drawings.

#include <engine/extract/html/document.hpp>
#include <engine/fetch/session.hpp>
#include <engine/extract/page_fields.hpp>

#include <string>
#include <vector>

namespace morlain {

// Path and query of a patent page; the publication number follows directly, percent-encoded.
inline constexpr const char* patent_page_path = "/gpss2/gpsskmc/gpssbkm?!!FRURL";

struct PatentPage {
    std::string url;                         // the page address
    http::Session session;                   // the patent's session, kept for its PDF downloads
    html::Document document;                 // the parsed page
    PageFields fields;                       // full text, title, applicant and the dates
    std::vector<std::string> missing_labels; // the labels of those fields the page lacks, as it would show them
    std::string abstract;
    std::string claim;                       // the claims
    std::vector<std::string> drawing_urls;   // absolute addresses of the representative drawings, in page order
};

// The page address of `number`, every byte of it outside RFC 3986's unreserved set percent-encoded
// so that it cannot change the query; a number of letters and digits stands unchanged.
std::string patent_page_url(const std::string& origin, const std::string& number);

// Fetches the page through a new session on `connections` and parses it, writing its diagnostic
// lines; throws http::HttpStatusError::page_not_ok for a status other than 200, the http errors
// when the exchange fails, and a tessivar::Error of kind not_patent_page for a page that lacks
// every label of the fields (not a patent's page: GPSS may have changed its pages).
PatentPage fetch_patent_page(http::ConnectionPool& connections, const std::string& origin, const std::string& number);

}  // namespace morlain
