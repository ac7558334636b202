/*
 * Saves a patent's representative drawing from the first address that works.
 * save_representative_drawing makes the folders, then hands the addresses in order to save_from,
 * which throws when one fails; the loop turns that into a diagnostic line and tries the next.
 * Token and path come back through optionals that save_from fills on its way.
 */
#include "engine/store/drawing_stage.hpp"

#include <toolkit/platform/utf8_path.hpp>

#include <engine/core/diagnostics.hpp>
#include <engine/fetch/errors.hpp>
#include <engine/fetch/session.hpp>

#include <channel/settings.hpp>

#include <exception>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "data_folder_texts.hpp"
#include "engine/store/request_limits.hpp"
#include "engine/store/safe_names.hpp"
#include "engine/store/specification_token.hpp"
#include "engine/store/staged_file.hpp"
#include "patent_folder.hpp"

namespace morlain {

namespace {

namespace texts = data_folder_texts;

// Each level is made on its own: a level that exists or cannot be made is left as it is.
void make_folder_chain(const std::filesystem::path& install_root, const std::filesystem::path& patent_folder)
{
    // For a root with a final separator, parent_path only drops the separator: "a/b/" gives "a/b",
    // and its parent is then "a".
    const std::filesystem::path root = install_root.has_filename() ? install_root : install_root.parent_path();
    // Outermost first, since create_directory makes a single level and needs the parent to be
    // there.
    for (const std::filesystem::path& folder :
         {root.parent_path(), root, channel::patent_data_folder(install_root), patent_folder}) {
        std::error_code ignored;
        std::filesystem::create_directory(folder, ignored);
    }
}

// Without a separator, npos + 1 wraps to 0 and the whole text is the name. An address ending in
// "/" gives "", which check_path_component refuses.
std::string file_name_of(const std::string& img_url) { return img_url.substr(img_url.find_last_of("/\\") + 1); }

// Where the drawings of one patent go.
struct DrawingFolder {
    std::filesystem::path path;
    std::string text;  // the folder as img_path spells it, with a final "/"
};

// Tries one address; throws what made it fail.
void save_from(http::ConnectionPool& connections, const std::string& img_url, const DrawingFolder& folder,
               std::optional<std::string>& check_number, std::optional<std::string>& img_path)
{
    std::optional<std::string> token = token_of_drawing_address(img_url);
    if (!token)
        throw std::invalid_argument(std::string(texts::no_token_folder));
    // Set before the request, so the caller has the token even when the download then fails.
    check_number = std::move(token);
    diagnostic(*check_number);

    const std::string img_name = file_name_of(img_url);
    // The name comes from the address, so it is checked before it costs a request or becomes part
    // of a path.
    check_path_component(img_name);
    const http::Response img_response = http::get_once(connections, img_url, request_limits());
    http::raise_for_status(img_response);

    img_path = folder.text + img_name;
    StagedFile file(folder.path / tessivar::path_from_utf8(img_name));
    file.write(img_response.body);
    file.commit();
}

}  // namespace

std::optional<std::string> save_representative_drawing(http::ConnectionPool& connections,
                                                       const std::filesystem::path& install_root,
                                                       const std::string& PAPN, const std::vector<std::string>& aa,
                                                       std::optional<std::string>& check_number)
{
    // Outside the try below: a number that cannot name a folder ends the call instead of counting
    // as a failed address.
    const std::filesystem::path patent_folder = patent_folder_of(install_root, PAPN);
    make_folder_chain(install_root, patent_folder);
    const DrawingFolder folder{patent_folder, tessivar::generic_utf8_of(patent_folder) + "/"};

    std::optional<std::string> img_path;
    for (const std::string& img_url : aa) {
        try {
            save_from(connections, img_url, folder, check_number, img_path);
            diagnostic(std::string(texts::drawing_saved) + *img_path);
            return img_path;
        } catch (const std::exception& error) {
            diagnostic(std::string(texts::drawing_failed) + img_url + std::string(texts::drawing_failed_separator) +
                       error.what());
        }
    }
    return img_path;
}

}  // namespace morlain
