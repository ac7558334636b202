/*
 * Reads, lists, copies and writes zip archives through libzip, and pulls XML and text out of
 * Office documents stored as zips. The reading functions share one opener whose handle closes
 * itself, while the two writing functions hold a raw handle, because their changes reach the disk
 * only in an explicit zip_close that can fail. Failures to open, read, parse or write are thrown
 * as runtime errors naming the archive or entry concerned.
 */
#include <support/zip_part.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include <zip.h>

#include <memory>
#include <stdexcept>

namespace support {
namespace {

// Discarding closes the archive without writing anything, which suits handles opened only for
// reading.
struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive open_archive(const std::filesystem::path& path)
{
    int error = 0;
    Archive archive(zip_open(tessivar::utf8_of(path).c_str(), ZIP_RDONLY, &error));
    if (!archive)
        throw std::runtime_error("cannot open " + tessivar::utf8_of(path) + " as a zip");
    return archive;
}

}  // namespace

std::string read_zip_part(const std::filesystem::path& archive_path, const std::string& entry)
{
    const Archive archive = open_archive(archive_path);
    zip_stat_t stat;
    if (zip_stat(archive.get(), entry.c_str(), 0, &stat) != 0)
        throw std::runtime_error(tessivar::utf8_of(archive_path) + " has no entry " + entry);
    zip_file_t* file = zip_fopen(archive.get(), entry.c_str(), 0);
    if (!file)
        throw std::runtime_error("cannot read " + entry + " of " + tessivar::utf8_of(archive_path));
    // The uncompressed size from the entry's stat sets the buffer, so one read is expected to fill
    // it.
    std::string bytes(stat.size, '\0');
    const zip_int64_t read = zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    // A failed read returns -1, which differs from the expected size too, so this one check covers
    // both errors and short reads.
    if (read != static_cast<zip_int64_t>(bytes.size()))
        throw std::runtime_error("short read of " + entry + " of " + tessivar::utf8_of(archive_path));
    return bytes;
}

std::vector<std::string> zip_entry_names(const std::filesystem::path& archive_path)
{
    const Archive archive = open_archive(archive_path);
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
        names.emplace_back(zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0));
    return names;
}

pugi::xml_document read_xml_part(const std::filesystem::path& archive, const std::string& entry)
{
    const std::string bytes = read_zip_part(archive, entry);
    pugi::xml_document document;
    // load_buffer parses its own copy of the bytes, so the returned document does not depend on
    // the local string.
    const pugi::xml_parse_result parsed = document.load_buffer(bytes.data(), bytes.size());
    if (!parsed)
        throw std::runtime_error(entry + " of " + tessivar::utf8_of(archive) + " is not XML: " + parsed.description());
    return document;
}

void copy_zip_with_part(const std::filesystem::path& source, const std::filesystem::path& target,
                        const std::string& entry, const std::string& content)
{
    std::filesystem::copy_file(source, target, std::filesystem::copy_options::overwrite_existing);
    int error = 0;
    zip_t* archive = zip_open(tessivar::utf8_of(target).c_str(), 0, &error);
    if (!archive)
        throw std::runtime_error("cannot open " + tessivar::utf8_of(target) + " as a zip");
    // The last argument 0 leaves the buffer with the caller; libzip reads it during zip_close, so
    // the content must stay alive and unchanged until then.
    zip_source_t* data = zip_source_buffer(archive, content.data(), content.size(), 0);
    // A successful add hands the source to the archive; after a failed one it is still ours to
    // free. ZIP_FL_OVERWRITE replaces an entry of the same name, or adds it if there is none.
    if (!data || zip_file_add(archive, entry.c_str(), data, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(data);
        zip_discard(archive);
        throw std::runtime_error("cannot replace " + entry + " in " + tessivar::utf8_of(target));
    }
    // A failed zip_close leaves the handle open, so it still has to be discarded.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + tessivar::utf8_of(target));
    }
}

void write_zip(const std::filesystem::path& archive_path, const std::map<std::string, std::string>& parts)
{
    int error = 0;
    // ZIP_TRUNCATE drops whatever an existing file held, so only the given parts end up in the
    // archive.
    zip_t* archive = zip_open(tessivar::utf8_of(archive_path).c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw std::runtime_error("write_zip: cannot create " + tessivar::utf8_of(archive_path));
    for (const auto& [name, content] : parts) {
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // The message belongs to the archive, so it is copied before the discard frees it.
            const std::string reason = zip_strerror(archive);
            if (source)
                zip_source_free(source);
            zip_discard(archive);
            throw std::runtime_error("write_zip: " + name + ": " + reason);
        }
    }
    if (zip_close(archive) < 0) {
        const std::string reason = zip_strerror(archive);
        zip_discard(archive);
        throw std::runtime_error("write_zip: " + reason);
    }
}

std::string word_text(const pugi::xml_node& node)
{
    std::string text;
    // Runs are joined in document order with nothing between them, so the texts of two paragraphs
    // "A" and "B" give "AB".
    for (const pugi::xpath_node& t : node.select_nodes(".//w:t"))
        text += t.node().text().get();
    return text;
}

}  // namespace support
