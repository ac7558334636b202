// Packs a folder of Office Open XML parts into one package: pack_docx <folder> <out.docx>.
// The folder's files become the package's parts under their relative names, the content
// types first, as Office writes them.

#include <toolkit/platform/utf8_path.hpp>

#include "tool_arguments.hpp"

#include <zip.h>

#include <algorithm>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::string_view content_types_part = "[Content_Types].xml";
// 16 times 1,048,576, or 16,777,216 bytes. The size is tested before the file is opened, so a
// larger part is never loaded.
constexpr std::uintmax_t max_part_bytes = 16u << 20;
constexpr time_t fixed_mtime = 315532800;  // 1980-01-01, the earliest ZIP time, so a rebuild gives the same bytes

// Drops an archive without writing it, which is what happens when pack throws before the archive
// has been closed.
struct ArchiveDiscarder {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveDiscarder>;

std::string read_part(const std::filesystem::path& file)
{
    if (std::filesystem::file_size(file) > max_part_bytes)
        throw std::runtime_error("part larger than " + std::to_string(max_part_bytes) + " bytes: " + tessivar::generic_utf8_of(file));
    std::ifstream stream(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    // A file that could not be opened has the fail flag set without the end flag. An empty file
    // passes and gives an empty string.
    if (!stream.eof() && stream.fail())
        throw std::runtime_error("cannot read " + tessivar::generic_utf8_of(file));
    return bytes;
}

struct Part {
    std::string name;  // the entry name: the path below the folder, with forward slashes
    std::filesystem::path file;
};

std::vector<Part> parts_in(const std::filesystem::path& folder)
{
    std::vector<Part> parts;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            parts.push_back(Part{tessivar::generic_utf8_of(entry.path().lexically_relative(folder)), entry.path()});
    // False sorts before true, so the content types lead with {false, name} and the rest follow by
    // name, such as {true, "word/document.xml"}. Sorting also frees the package from the
    // directory's order, which is unspecified.
    const auto first_key = [](const Part& part) { return std::make_pair(part.name != content_types_part, part.name); };
    std::sort(parts.begin(), parts.end(), [&](const Part& a, const Part& b) { return first_key(a) < first_key(b); });
    // After the sort, the first entry alone shows whether the content types are there.
    if (parts.empty() || parts.front().name != content_types_part)
        throw std::runtime_error("no " + std::string(content_types_part) + " in " + tessivar::generic_utf8_of(folder));
    return parts;
}

// Opens the output as a new archive, ignoring what the file held before. On success the archive
// owns the source; on failure the source is still the caller's and is freed here.
Archive create_archive(const std::filesystem::path& file)
{
    zip_error_t error;
    zip_error_init(&error);
#ifdef _WIN32
    zip_source_t* source = zip_source_win32w_create(file.c_str(), 0, -1, &error);
#else
    zip_source_t* source = zip_source_file_create(file.c_str(), 0, -1, &error);
#endif
    zip_t* archive = source ? zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        zip_source_free(source);
        // Copied before zip_error_fini, which may release the text that the error points to.
        const std::string reason = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw std::runtime_error("cannot create " + tessivar::generic_utf8_of(file) + ": " + reason);
    }
    zip_error_fini(&error);
    return Archive(archive);
}

void pack(const std::filesystem::path& folder, const std::filesystem::path& output)
{
    const std::vector<Part> parts = parts_in(folder);
    // A deque leaves its elements in place as it grows, so the pointers handed to libzip stay
    // valid; a vector would move the strings. Declared before the archive, so the buffers also
    // outlive it when an exception unwinds.
    std::deque<std::string> contents;  // libzip reads the buffers only when the archive is closed
    Archive archive = create_archive(output);
    for (const auto& part : parts) {
        const std::string& bytes = contents.emplace_back(read_part(part.file));
        // The final 0 tells libzip not to free the buffer, which belongs to `contents`.
        zip_source_t* source = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
        const zip_int64_t index = source ? zip_file_add(archive.get(), part.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // Only a successful zip_file_add passes the source to the archive, so after a failure
            // it has to be freed here.
            zip_source_free(source);
            throw std::runtime_error("cannot add " + part.name + ": " + zip_strerror(archive.get()));
        }
        if (zip_file_set_mtime(archive.get(), static_cast<zip_uint64_t>(index), fixed_mtime, 0) < 0)
            throw std::runtime_error("cannot date " + part.name + ": " + zip_strerror(archive.get()));
    }
    // libzip writes a temporary file and renames it, so a failed close leaves no partial package.
    if (zip_close(archive.get()) < 0)
        throw std::runtime_error("cannot write " + tessivar::generic_utf8_of(output) + ": " + zip_strerror(archive.get()));
    // A successful close has already freed the archive, so the pointer is let go to keep the
    // deleter from touching it again. After a failed close the archive is still open, and the
    // deleter discards it.
    archive.release();
}

}  // namespace

// Returns 2 for a wrong number of arguments, 1 when packing fails and 0 on success.
int main(int argc, char** argv)
{
    const auto arguments = tool_arguments(argc, argv);
    if (arguments.size() != 2) {
        std::cerr << "usage: pack_docx <folder> <out.docx>\n";
        return 2;
    }
    try {
        pack(arguments[0], arguments[1]);
    } catch (const std::exception& error) {
        std::cerr << "pack_docx: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
