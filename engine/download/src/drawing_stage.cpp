/*
 * Walks a patent's drawing addresses until one is downloaded and saved. An attempt reports failure
 * by throwing, and the loop turns the exception into a diagnostic line and moves on to the next
 * address. The token and the drawing path are written through references as an attempt advances,
 * so what a failed attempt had already set outlives it.
 */
#include "engine/download/drawing_stage.hpp"

#include <toolkit/platform/utf8_path.hpp>

#include <engine/core/diagnostics.hpp>
#include <engine/fetch/errors.hpp>
#include <engine/fetch/session.hpp>

#include <exception>
#include <stdexcept>
#include <utility>

#include "download_texts.hpp"
#include "engine/download/request_limits.hpp"
#include "engine/download/specification_token.hpp"
#include "engine/store/patent_folder.hpp"
#include "engine/store/safe_names.hpp"
#include "engine/store/staged_file.hpp"

namespace morlain {

namespace {

namespace texts = download_texts;

std::string file_name_of(const std::string& drawing_url)
{
    // Without a separator, find_last_of gives npos and npos + 1 wraps to 0, so the whole address
    // is taken as the name.
    return drawing_url.substr(drawing_url.find_last_of("/\\") + 1);
}

// Where the drawings of one patent go.
struct DrawingFolder {
    std::filesystem::path path;
    std::string text;  // the folder as a drawing's path spells it, with a final "/"
};

// Tries one address; throws what made it fail.
void save_from(http::ConnectionPool& connections, const std::string& drawing_url, const DrawingFolder& folder,
               std::optional<std::string>& pdf_token, std::optional<std::string>& drawing_path)
{
    std::optional<std::string> token = token_of_drawing_address(drawing_url);
    if (!token)
        throw std::invalid_argument(std::string(texts::no_token_folder));
    // Set before the request, so the caller keeps the token even when this download fails.
    pdf_token = std::move(token);
    diagnostic(*pdf_token);

    const std::string drawing_name = file_name_of(drawing_url);
    check_path_component(drawing_name);
    const http::Response drawing_answer = http::get_once(connections, drawing_url, request_limits());
    http::throw_on_error_status(drawing_answer);

    // Set once the answer is known to be good but before the file is written: if writing fails,
    // this path is still returned unless a later address replaces it.
    drawing_path = folder.text + drawing_name;
    StagedFile file(folder.path / tessivar::path_from_utf8(drawing_name));
    file.write(drawing_answer.body);
    file.commit();
}

}  // namespace

std::optional<std::string> save_representative_drawing(http::ConnectionPool& connections,
                                                       const std::filesystem::path& install_root,
                                                       const std::string& number,
                                                       const std::vector<std::string>& drawing_urls,
                                                       std::optional<std::string>& pdf_token)
{
    const std::filesystem::path patent_folder = make_patent_folder(install_root, number);
    const DrawingFolder folder{patent_folder, tessivar::generic_utf8_of(patent_folder) + "/"};

    std::optional<std::string> drawing_path;
    for (const std::string& drawing_url : drawing_urls) {
        try {
            save_from(connections, drawing_url, folder, pdf_token, drawing_path);
            diagnostic(std::string(texts::drawing_saved) + *drawing_path);
            return drawing_path;
        } catch (const std::exception& error) {
            diagnostic(std::string(texts::drawing_failed) + drawing_url +
                       std::string(texts::drawing_failed_separator) + error.what());
        }
    }
    return drawing_path;
}

}  // namespace morlain
