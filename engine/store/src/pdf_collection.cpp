#include "engine/store/pdf_collection.hpp"

#include <channel/settings.hpp>

#include <system_error>

#include "engine/store/staged_file.hpp"

namespace morlain {

void collect_specification(const std::filesystem::path& install_root, const std::filesystem::path& saved)
{
    const std::filesystem::path collection = channel::specification_collection_folder(install_root);
    std::error_code ignored;
    std::filesystem::create_directory(collection, ignored);
    copy_into_place(saved, collection / saved.filename());
}

}  // namespace morlain
