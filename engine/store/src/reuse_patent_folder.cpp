#include "engine/store/reuse_patent_folder.hpp"

#include <toolkit/errors/error.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <engine/core/diagnostics.hpp>

#include <system_error>
#include <utility>

#include "data_folder_texts.hpp"
#include "engine/store/patent_folder.hpp"
#include "engine/store/pdf_collection.hpp"
#include "engine/store/safe_names.hpp"
#include "engine/store/text_files.hpp"

namespace morlain {

namespace {

namespace texts = data_folder_texts;

bool is_file(const std::filesystem::path& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The PDF the marker names, when it is a plain file name and the file is in `folder`.
std::optional<std::filesystem::path> stored_pdf(const std::filesystem::path& folder, const std::string& pdf_name)
{
    try {
        check_path_component(pdf_name);
    } catch (const tessivar::Error&) {
        return std::nullopt;  // unsafe, and "" too: no PDF was saved with the set
    }
    std::filesystem::path pdf = folder / tessivar::path_from_utf8(pdf_name);
    if (!is_file(pdf))
        return std::nullopt;
    return pdf;
}

}  // namespace

std::optional<ReusedPatent> reuse_patent_folder(const std::filesystem::path& install_root, const std::string& number,
                                                bool with_pdf)
{
    // What lies behind a link is not what an earlier job wrote into the root.
    if (patent_folder_is_linked(install_root, number))
        return std::nullopt;
    std::optional<StoredTexts> stored = read_text_files(install_root, number);
    if (!stored)
        return std::nullopt;
    // A table without the drawing a fetch would give is not the same report: fetch it again.
    if (stored->record.drawing_path && !is_file(tessivar::path_from_utf8(*stored->record.drawing_path)))
        return std::nullopt;
    const std::filesystem::path folder = patent_folder_of(install_root, number);
    ReusedPatent reused{.record = std::move(stored->record), .full_text = std::move(stored->full_text), .pdf = {}};
    if (with_pdf) {
        reused.pdf = stored_pdf(folder, stored->pdf_name);
        if (!reused.pdf)
            return std::nullopt;
        collect_specification(install_root, *reused.pdf);
    }
    diagnostic(std::string(texts::reused_folder) + tessivar::utf8_of(folder));
    return reused;
}

}  // namespace morlain
