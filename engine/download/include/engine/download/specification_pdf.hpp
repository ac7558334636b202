#pragma once
// The specification PDF stage of a patent: the viewer anchor of the patent's page, the PDF's
// address (by the address table when the token is known, else by the viewer's redirect), the
// PDF streamed into the patent's folder and copied into the job's collection folder.

#include <engine/extract/html/document.hpp>
#include <engine/fetch/session.hpp>

#include <exception>
#include <filesystem>
#include <optional>
#include <string>

namespace morlain {

// What the stage works on; every request goes through the patent's session.
struct SpecificationSource {
    const std::filesystem::path& install_root;
    const std::string& origin;  // the GPSS origin, without a final "/"
    const std::string& number;
    const html::Document& page;  // the patent's page
    http::Session& session;
};

// What became of the PDF: where it was saved, or why none was.
struct SpecificationResult {
    enum class Miss {
        none,             // saved
        no_address,       // no address of the PDF was found or confirmed
        unsafe_name,      // the address's file name cannot name a file
        download_failed,  // the download failed; `error` says how
    };
    std::optional<std::filesystem::path> saved{};  // the PDF in the patent's folder
    Miss miss = Miss::none;
    std::exception_ptr error{};                    // the download's http error, for Miss::download_failed
};

// Locates and downloads the patent's specification PDF, writing the stage's diagnostic lines;
// `pdf_token` is filled in from the viewer's answer or cleared when it is not a whole number.
// A PDF that cannot be fetched (request error, status 400-599, body cut off) or whose name is
// unsafe writes its "下載 PDF 失敗: " line and leaves any earlier copy of the file as it was; a
// download the session makes again after a break-off starts over in a fresh staged file.
// Throws, failing the patent, when the viewer, the CN check or the HEAD request fails (the http
// errors), when the PDF file cannot be written (a file_failed error), and when `number` cannot
// name a folder (an unsafe_name error).
SpecificationResult fetch_specification_pdf(const SpecificationSource& source, std::optional<std::string>& pdf_token);

}  // namespace morlain
