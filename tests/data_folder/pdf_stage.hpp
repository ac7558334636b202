#pragma once
// The specification PDF stage run against the fixture GPSS server on a tiny patent page.

#include <engine/extract/html/document.hpp>
#include <engine/fetch/session.hpp>
#include <engine/download/specification_pdf.hpp>

#include <fixture/gpss_server.hpp>
#include <support/captured_lines.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace data_folder_tests {

inline constexpr const char* viewer_target = "/gpss2/gpssbkmusr/viewer/TWI123456B";

// A page whose one anchor calls the viewer at `viewer_path` and reads `text`.
inline std::string viewer_page(const std::string& viewer_path, const std::string& text = "公開說明書")
{
    return R"~(<html><body><a href="javascript:void(0)" onclick="harder(this,')~" + viewer_path +
           R"~(');return false;">)~" + text + "</a></body></html>";
}

class PdfStage : public testing::Test {
protected:
    fixture::GpssServer server;
    support::TempDir temp;
    std::filesystem::path root = temp / "Parvendo";
    std::string origin = server.origin();
    morlain::http::ConnectionPool connections;
    // Each request is made once, so the requests the server sees are the stage's own.
    morlain::http::Session session{connections, {.retry = {.retries = 0}}};
    std::optional<std::string> pdf_token;
    morlain::SpecificationResult result;  // what the last run gave

    std::string url(const std::string& target) const { return origin + target; }
    std::filesystem::path folder(const std::string& number) const
    {
        return root / u8"專利數據" / std::u8string(number.begin(), number.end());
    }
    std::filesystem::path collection() const { return root / u8"專利檢索公開說明書"; }

    // The PDF the last run saved in the folder of `number`, as its result names it.
    bool saved_as(const std::string& number, const std::string& pdf_name) const
    {
        return result.miss == morlain::SpecificationResult::Miss::none && result.saved == folder(number) / pdf_name;
    }

    // Runs the stage on `page` with the patent's folder made first, as the drawing stage makes it.
    support::Captured run(const std::string& number, const std::string& page)
    {
        std::filesystem::create_directories(folder(number));
        return run_without_folder(number, page, origin);
    }

    support::Captured run_without_folder(const std::string& number, const std::string& page,
                                         const std::string& gpss_origin)
    {
        const morlain::html::Document document(page);
        result = {};
        return support::capture_lines([&] {
            result = morlain::fetch_specification_pdf({root, gpss_origin, number, document, session}, pdf_token);
        });
    }

    // The requests that reached the server since the last call.
    std::vector<std::string> new_requests()
    {
        const std::vector<std::string> all = server.requests();
        const std::vector<std::string> fresh(all.begin() + static_cast<long>(seen_), all.end());
        seen_ = all.size();
        return fresh;
    }

private:
    std::size_t seen_ = 0;
};

}  // namespace data_folder_tests
