#include "engine/download/specification_pdf.hpp"

#include <toolkit/errors/error.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <engine/core/diagnostics.hpp>
#include <engine/fetch/decode.hpp>
#include <engine/fetch/errors.hpp>
#include <engine/fetch/response.hpp>
#include <engine/core/text.hpp>

#include <algorithm>
#include <exception>
#include <optional>
#include <string>
#include <utility>

#include "download_texts.hpp"
#include "engine/download/address_table.hpp"
#include "engine/download/specification_token.hpp"
#include "engine/store/patent_folder.hpp"
#include "engine/store/pdf_collection.hpp"
#include "engine/store/safe_names.hpp"
#include "engine/store/staged_file.hpp"
#include "percent_decode.hpp"

namespace morlain {

namespace {

namespace texts = download_texts;

bool opens_viewer(const html::Element& anchor)
{
    std::string text = anchor.concatenated_text();
    std::erase(text, '\n');
    return std::any_of(std::begin(texts::viewer_anchor_words), std::end(texts::viewer_anchor_words),
                       [&](std::string_view word) { return contains(text, word); });
}

// Group 1 of the first match of harder\(this,'([^']+)' in `onclick`. Searched by
// hand: a regular-expression engine recurses per character here, and a long
// attribute would exhaust the worker's stack.
std::optional<std::string> viewer_call_path(std::string_view onclick)
{
    for (std::size_t call = onclick.find(texts::viewer_call); call != std::string_view::npos;
         call = onclick.find(texts::viewer_call, call + 1)) {
        const std::size_t start = call + texts::viewer_call.size();
        const std::size_t end = onclick.find('\'', start);
        if (end == std::string_view::npos)
            return std::nullopt;
        if (end > start)
            return std::string(onclick.substr(start, end - start));
    }
    return std::nullopt;
}

// The viewer's server path from the first anchor that calls it, none when no anchor does.
std::optional<std::string> viewer_path(const html::Document& page)
{
    const auto candidates = page.find_all(
        "a", [](const html::Element& anchor) { return anchor.attribute("href") == texts::viewer_anchor_href; });
    for (const html::Element& anchor : candidates) {
        const std::optional<std::string> onclick = anchor.attribute("onclick");
        if (!onclick || onclick->empty() || !opens_viewer(anchor))
            continue;
        if (std::optional<std::string> path = viewer_call_path(*onclick))
            return path;
    }
    return std::nullopt;
}

// The address the viewer page redirects to; none when it cannot be had.
std::optional<std::string> redirect_address(const SpecificationSource& source, const std::string& viewer_path)
{
    try {
        const std::string text =
            http::decode_text(source.session.get(percent_decoded(source.origin + viewer_path)).body);
        const std::size_t start = text.find(texts::redirect_start);
        if (start == std::string::npos)
            return std::nullopt;
        std::string_view target = std::string_view(text).substr(start + texts::redirect_start.size());
        target = target.substr(0, target.find(texts::redirect_start));
        target = target.substr(0, target.find(texts::redirect_end));
        std::string pdf_url = source.origin + std::string(target);
        diagnostic(std::string(texts::address_found) + pdf_url);
        return pdf_url;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// The address the table gives, confirmed by a HEAD answering 200; none otherwise.
std::optional<std::string> table_address(const SpecificationSource& source, const std::string& pdf_token)
{
    const SpecificationAddress found =
        specification_address(source.origin + std::string(texts::pdf_folder_path) + pdf_token, source.number);
    if (found.diagnostic_line)
        diagnostic(*found.diagnostic_line);
    if (!found.address)
        return std::nullopt;
    std::string pdf_url = *found.address;
    if (found.second_form) {
        // The bytes are thrown away, so a retry has nothing to undo.
        const http::Response check =
            source.session.get_streamed(pdf_url, [](std::string_view) {}, {}, [] {});
        if (check.status != http::status_ok)
            pdf_url = *found.second_form;
    }
    diagnostic(std::string(texts::address_found) + pdf_url);
    if (source.session.head(pdf_url).status != http::status_ok)
        return std::nullopt;
    return pdf_url;
}

std::string pdf_name_of(const std::string& pdf_url)
{
    const std::string address = pdf_url.substr(0, pdf_url.find('?'));
    return address.substr(address.find_last_of("/\\") + 1);
}

// Writes `line` as the stage's diagnostic and gives it as the reason no PDF was saved.
SpecificationResult not_saved(const std::string& line, SpecificationResult::Miss miss, std::exception_ptr error = {})
{
    diagnostic(line);
    return {.saved = std::nullopt, .miss = miss, .error = std::move(error)};
}

// Streams the PDF into the patent's folder and copies it into the collection folder.
SpecificationResult download(const SpecificationSource& source, const std::filesystem::path& patent_folder,
                             const std::string& pdf_url)
{
    const std::string pdf_name = pdf_name_of(pdf_url);
    try {
        check_path_component(pdf_name);
    } catch (const tessivar::Error& error) {
        return not_saved(std::string(texts::pdf_failed) + error.what(), SpecificationResult::Miss::unsafe_name);
    }
    const std::filesystem::path saved = patent_folder / tessivar::path_from_utf8(pdf_name);
    // The status is checked once the headers are in, so an error answer's body
    // never reaches the file; the file is made at the first piece of a good one,
    // and made anew when a retried download starts over.
    std::optional<StagedFile> file;
    try {
        source.session.get_streamed(
            pdf_url,
            [&](std::string_view chunk) {
                if (!file)
                    file.emplace(saved);
                file->write(chunk);
            },
            http::throw_on_error_status, [&] { file.reset(); });
        if (!file)
            file.emplace(saved);
    } catch (const tessivar::Error& error) {
        // A failed exchange leaves the PDF out; a file that cannot be written fails the patent.
        if (!http::is_exchange_failure(error.kind()))
            throw;
        return not_saved(std::string(texts::pdf_failed) + error.what(), SpecificationResult::Miss::download_failed,
                         std::current_exception());
    }
    file->commit();
    diagnostic(std::string(texts::pdf_saved) + pdf_name);
    collect_specification(source.install_root, saved);
    return {.saved = saved, .miss = SpecificationResult::Miss::none, .error = {}};
}

}  // namespace

SpecificationResult fetch_specification_pdf(const SpecificationSource& source, std::optional<std::string>& pdf_token)
{
    const std::filesystem::path patent_folder = patent_folder_of(source.install_root, source.number);
    std::optional<std::string> pdf_url;
    if (const std::optional<std::string> path = viewer_path(source.page)) {
        const std::string viewer_url = source.origin + *path;
        if (pdf_token)
            source.session.get_headers_only(viewer_url);
        else
            pdf_token = token_of_viewer_text(http::decode_text(source.session.get(viewer_url).body));
        if (!is_whole_number(*pdf_token))
            pdf_token.reset();
        pdf_url = pdf_token ? table_address(source, *pdf_token) : redirect_address(source, *path);
    }
    if (!pdf_url)
        return not_saved(std::string(texts::no_address), SpecificationResult::Miss::no_address);
    return download(source, patent_folder, *pdf_url);
}

}  // namespace morlain
