/*
 * Keeps the folder that gathers copies of the saved specifications: adds a copy, tells whether a
 * plain file holds the folder's name, and empties it. Emptying reports what could not be removed
 * as a list instead of throwing at the first failure.
 */
#include "engine/store/pdf_collection.hpp"

#include <channel/settings.hpp>

#include <toolkit/platform/links.hpp>

#include <system_error>
#include <vector>

#include "engine/store/staged_file.hpp"

namespace morlain {

void collect_specification(const std::filesystem::path& install_root, const std::filesystem::path& saved)
{
    const std::filesystem::path collection = channel::specification_collection_folder(install_root);
    tessivar::make_own_folder(collection);
    // The result is dropped on purpose of the call's contract: a failed copy leaves an earlier one
    // unchanged, and `saved` itself stays where it is.
    copy_into_place(saved, collection / saved.filename());
}

bool collection_taken_by_file(const std::filesystem::path& install_root)
{
    const std::filesystem::path collection = channel::specification_collection_folder(install_root);
    std::error_code error;
    // symlink_status looks at the entry itself, so a link is not mistaken for what it points to.
    const std::filesystem::file_status status = std::filesystem::symlink_status(collection, error);
    return std::filesystem::exists(status) && !std::filesystem::is_directory(status) && !tessivar::is_link(collection);
}

std::vector<CollectionLeftover> empty_specification_collection(const std::filesystem::path& install_root)
{
    const std::filesystem::path collection = channel::specification_collection_folder(install_root);
    std::error_code error;
    // Handled before any listing, as a directory_iterator would go through the link and list the
    // files behind it.
    if (tessivar::is_link(collection)) {
        error = tessivar::remove_link(collection);
        if (error)
            return {{.file = collection, .reason = error.message()}};
        return {};
    }
    const std::filesystem::file_status status = std::filesystem::symlink_status(collection, error);
    if (!std::filesystem::is_directory(status))
        return {};

    // Listed whole before any removal, as a folder read while it changes may skip entries.
    std::vector<std::filesystem::path> held;
    for (std::filesystem::directory_iterator entry(collection, error), end; !error && entry != end;
         entry.increment(error))
        held.push_back(entry->path());
    // A listing cut short removes nothing; the folder itself is reported.
    if (error)
        return {{.file = collection, .reason = error.message()}};

    std::vector<CollectionLeftover> leftovers;
    for (const std::filesystem::path& file : held) {
        std::error_code removal;
        std::filesystem::remove_all(file, removal);
        if (removal)
            leftovers.push_back({.file = file, .reason = removal.message()});
    }
    // remove takes only an empty folder, so it is tried once everything held is gone.
    if (leftovers.empty())
        std::filesystem::remove(collection, error);
    return leftovers;
}

}  // namespace morlain
