/*
 * Loads a zip file whole and inflates its entries into memory, turning each failure into a package
 * fault. Cheap checks come first: the file's kind and size, then the entry count and the sizes the
 * archive declares, and only then the inflating, which counts the real bytes against the same
 * limits. libzip works directly on the loaded bytes, so these must stay in place while the archive
 * is open.
 */
#include "zip_entries.hpp"

#include "faults.hpp"

#include <array>
#include <fstream>
#include <memory>

namespace tessivar::package::detail {
namespace {

// An encrypted Office file, like an old .doc or .xls, is an OLE compound file, not a zip.
constexpr std::array<unsigned char, 8> ole_signature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
constexpr std::size_t read_chunk = 64 * 1024;

// Lets a unique_ptr close the entry, also when a read or a limit check throws halfway.
struct CloseFile {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

PackageError limit_broken(Fault fault, std::uint64_t limit)
{
    return package_fault(fault, {std::to_string(limit)});
}

PackageError part_limit_broken(std::string_view entry, std::uint64_t limit)
{
    return entry_fault(entry, Fault::part_too_large, {std::to_string(limit)});
}

// The whole file, which libzip then reads in place; a file that cannot be a package fails here.
std::string read_file(const std::filesystem::path& file, const Limits& limits)
{
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        throw package_fault(Fault::file_missing);
    if (!std::filesystem::is_regular_file(file, error))
        throw package_fault(Fault::not_a_file);
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        throw package_fault(Fault::cannot_open);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > limits.max_file_size)
        throw limit_broken(Fault::file_too_large, limits.max_file_size);

    std::ifstream stream(file, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    if (!stream || !stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw package_fault(Fault::cannot_open);
    // Tested before libzip sees the bytes, so that the user is told of encryption or an old format
    // and not merely that this is no zip.
    if (bytes.starts_with(std::string_view(reinterpret_cast<const char*>(ole_signature.data()), ole_signature.size())))
        throw package_fault(Fault::encrypted);
    if (bytes.empty())
        throw package_fault(Fault::not_zip);
    return bytes;
}

// Declared sizes first: a bomb that says what it is fails before anything is inflated.
std::vector<zip_stat_t> checked_stats(zip_t* archive, const Limits& limits)
{
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.max_parts)
        throw limit_broken(Fault::too_many_entries, limits.max_parts);
    // The names in these records belong to the archive, so the records are usable only while it is
    // open.
    std::vector<zip_stat_t> stats(static_cast<std::size_t>(count));
    std::uint64_t declared_total = 0;
    for (zip_uint64_t i = 0; i < stats.size(); ++i) {
        zip_stat_t& stat = stats[i];
        if (zip_stat_index(archive, i, 0, &stat) < 0 || !(stat.valid & ZIP_STAT_NAME))
            throw package_fault(Fault::broken_zip, {zip_strerror(archive)});
        // An entry that declares no size is passed over here and measured while it is inflated.
        if (!(stat.valid & ZIP_STAT_SIZE))
            continue;
        if (stat.size > limits.max_part_size)
            throw part_limit_broken(stat.name, limits.max_part_size);
        declared_total += stat.size;
        // Testing after each addition keeps the sum from running far past the limit: with a limit
        // of 100, sizes 60 and 50 fail at the second entry.
        if (declared_total > limits.max_total_size)
            throw limit_broken(Fault::total_too_large, limits.max_total_size);
    }
    return stats;
}

// Must be called right after the failed open, as it reads the error the archive holds. A missing
// password, a wrong one and an unsupported encryption all count as encrypted.
PackageError open_failed(zip_t* archive, std::string_view entry)
{
    zip_error_t* error = zip_get_error(archive);
    const int code = zip_error_code_zip(error);
    if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP)
        return entry_fault(entry, Fault::part_encrypted);
    return entry_fault(entry, Fault::part_unreadable, {zip_error_strerror(error)});
}

}  // namespace

Archive open_archive(const std::string& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    const auto fail = [&](bool not_zip) {
        // Copied before zip_error_fini, which may release the text it points to.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        return not_zip ? package_fault(Fault::not_zip) : package_fault(Fault::broken_zip, {reason});
    };
    // The 0 tells libzip not to free the buffer, which stays with the caller.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source)
        throw fail(false);
    Archive archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive) {
        // libzip takes over the source only when the open succeeds; after a failure it is still
        // ours to free.
        zip_source_free(source);
        throw fail(zip_error_code_zip(&error) == ZIP_ER_NOZIP);
    }
    zip_error_fini(&error);
    return archive;
}

ZipFile read_zip_entries(const std::filesystem::path& file, const Limits& limits)
{
    ZipFile zip{.bytes = read_file(file, limits), .entries = {}};
    // Declared after `zip`, so when something throws the archive is discarded before the bytes it
    // reads from.
    const Archive archive = open_archive(zip.bytes);
    const std::vector<zip_stat_t> stats = checked_stats(archive.get(), limits);

    // Then the real sizes, while inflating: the header may have lied.
    std::vector<ZipEntry>& entries = zip.entries;
    // One slot for each zip entry, folders included, so a position in `entries` equals the index
    // in the zip.
    entries.resize(stats.size());
    std::uint64_t total = 0;
    std::string buffer(read_chunk, '\0');
    for (zip_uint64_t i = 0; i < stats.size(); ++i) {
        const zip_stat_t& stat = stats[i];
        ZipEntry& entry = entries[i];
        entry.name = stat.name;
        entry.index = i;
        entry.folder = entry.name.ends_with('/');
        entry.stored = (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_STORE;
        // Folders keep their name and index but have no bytes to read.
        if (entry.folder)
            continue;
        const std::unique_ptr<zip_file_t, CloseFile> opened(zip_fopen_index(archive.get(), i, 0));
        if (!opened)
            throw open_failed(archive.get(), entry.name);
        // The declared size has already passed the part limit in checked_stats, so this
        // reservation is bounded; the data may still turn out longer or shorter.
        if (stat.valid & ZIP_STAT_SIZE)
            entry.bytes.reserve(static_cast<std::size_t>(stat.size));
        for (;;) {
            const zip_int64_t got = zip_fread(opened.get(), buffer.data(), buffer.size());
            if (got < 0)
                throw entry_fault(entry.name, Fault::part_unreadable, {zip_file_strerror(opened.get())});
            if (got == 0)
                break;
            entry.bytes.append(buffer.data(), static_cast<std::size_t>(got));
            total += static_cast<std::uint64_t>(got);
            // Checked after every chunk, so an entry overshoots by at most one chunk. With a limit
            // of 100000 bytes, a first full chunk of 65536 passes and a second, making 131072,
            // throws.
            if (entry.bytes.size() > limits.max_part_size)
                throw part_limit_broken(entry.name, limits.max_part_size);
            // `total` runs across all entries, so many small ones can break this limit without any
            // breaking its own.
            if (total > limits.max_total_size)
                throw limit_broken(Fault::total_too_large, limits.max_total_size);
        }
    }
    return zip;
}

}  // namespace tessivar::package::detail
