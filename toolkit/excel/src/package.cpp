/*
 * Loads a whole workbook file into memory, opens it as a read-only ZIP archive through libzip and
 * hands out its parts by name. The constructor does all the checks on the file itself, so
 * contains() and read() can rely on an open archive. Failures leave as ReadFault with a text from
 * `texts`, filled with the part's name, a limit or libzip's reason.
 */
#include "package.hpp"

#include "limits.hpp"
#include "read_fault.hpp"
#include "texts.hpp"

#include <zip.h>

#include <algorithm>
#include <array>
#include <fstream>

namespace tessivar::excel {

namespace {

// An encrypted .xlsx, like an old .xls, is an OLE compound file, not a ZIP file.
constexpr std::array<unsigned char, 8> ole_signature{0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// Lets a unique_ptr close an open part on every way out of read(), thrown faults included.
struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

std::vector<char> read_file(const std::filesystem::path& file)
{
    // The overloads taking an error code do not throw; a failed query makes the two checks below
    // return false and so ends in a ReadFault.
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        throw ReadFault(texts::file_missing);
    if (!std::filesystem::is_regular_file(file, error))
        throw ReadFault(texts::not_a_file);
    const auto size = std::filesystem::file_size(file, error);
    if (error)
        throw ReadFault(texts::cannot_open);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (size > max_file_bytes)
        throw ReadFault(texts::file_too_large, {std::to_string(max_file_bytes)});

    std::ifstream stream(file, std::ios::binary);
    std::vector<char> bytes(static_cast<std::size_t>(size));
    // Reading fewer bytes than the size found above sets the stream's fail state, so a file that
    // shrank meanwhile is refused. An empty file passes here and is refused by the constructor.
    if (!stream || !stream.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw ReadFault(texts::cannot_open);
    return bytes;
}

bool starts_with_ole_signature(const std::vector<char>& bytes)
{
    // The cast matters where char is signed: the byte 0xD0 would be -48 there and never equal 208.
    return bytes.size() >= ole_signature.size()
           && std::equal(ole_signature.begin(), ole_signature.end(), bytes.begin(),
                         [](unsigned char expected, char actual) { return expected == static_cast<unsigned char>(actual); });
}

std::string strip_leading_slash(std::string_view name)
{
    // Part names inside a workbook may be absolute, while ZIP entries have no leading slash:
    // "/xl/workbook.xml" becomes "xl/workbook.xml".
    return std::string(name.starts_with('/') ? name.substr(1) : name);
}

}  // namespace

void Package::ArchiveCloser::operator()(zip* archive) const
{
    // Closes the archive without writing anything back, and frees the source it owns.
    zip_discard(archive);
}

Package::Package(const std::filesystem::path& file) : bytes_(read_file(file))
{
    // Comes before libzip sees the bytes, which would merely report that this is no ZIP file.
    if (starts_with_ole_signature(bytes_))
        throw ReadFault(texts::encrypted);
    if (bytes_.empty())
        throw ReadFault(texts::not_zip);

    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with `bytes_`, which is declared before `archive_` and so is
    // destroyed after it.
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (!source) {
        // Copied before zip_error_fini, since the text belongs to the error object.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw ReadFault(texts::broken_zip, {reason});
    }
    archive_.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
    if (!archive_) {
        // An opened archive takes over the source; after a failed opening it is still the caller's
        // to free.
        zip_source_free(source);
        const bool not_zip = zip_error_code_zip(&error) == ZIP_ER_NOZIP;
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (not_zip)
            throw ReadFault(texts::not_zip);
        throw ReadFault(texts::broken_zip, {reason});
    }
    zip_error_fini(&error);

    if (zip_get_num_entries(archive_.get(), 0) > static_cast<zip_int64_t>(max_entries))
        throw ReadFault(texts::too_many_entries, {std::to_string(max_entries)});
}

Package::~Package() = default;

bool Package::contains(std::string_view name) const
{
    return zip_name_locate(archive_.get(), strip_leading_slash(name).c_str(), ZIP_FL_NOCASE) >= 0;
}

std::string Package::read(std::string_view name) const
{
    const std::string entry = strip_leading_slash(name);
    const zip_int64_t index = zip_name_locate(archive_.get(), entry.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        throw ReadFault(texts::part_missing, {entry});

    // Destroyed when read() returns, so the part is closed well before its archive.
    const std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_.get(), static_cast<zip_uint64_t>(index), 0));
    if (!file) {
        zip_error_t* error = zip_get_error(archive_.get());
        const int code = zip_error_code_zip(error);
        if (code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP)
            throw ReadFault(texts::part_encrypted, {entry});
        throw ReadFault(texts::part_unreadable, {entry, zip_error_strerror(error)});
    }

    // The sizes in the ZIP directory may lie, so the cap is enforced on the bytes actually inflated.
    std::string text;
    std::array<char, 64 * 1024> chunk;
    for (;;) {
        const zip_int64_t count = zip_fread(file.get(), chunk.data(), chunk.size());
        if (count < 0)
            throw ReadFault(texts::part_unreadable, {entry, zip_error_strerror(zip_file_get_error(file.get()))});
        if (count == 0)
            return text;
        // Tested before appending, so `text` never grows past the cap; a part of exactly
        // max_part_bytes still passes.
        if (text.size() + static_cast<std::size_t>(count) > max_part_bytes)
            throw ReadFault(texts::part_too_large, {entry, std::to_string(max_part_bytes)});
        text.append(chunk.data(), static_cast<std::size_t>(count));
    }
}

}  // namespace tessivar::excel
