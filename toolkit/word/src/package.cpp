/*
 * Loads a zip package fully into memory under size limits, gives access to its parts as XML and
 * writes them to a new archive. A part starts as raw bytes, is parsed on the first xml() call, and
 * after mark_changed exists only as its tree. Writing takes each part from an external file, its
 * changed tree or its bytes, in the order the parts were added. The name index and the part list
 * must therefore stay in step.
 */
#include "package.hpp"

#include "messages.hpp"
#include "xml.hpp"

#include <tessivar/ascii.hpp>

#include <zip.h>

#include <deque>
#include <system_error>

namespace tessivar::docx::detail {
namespace {

constexpr std::size_t read_chunk = 64 * 1024;

// libzip may allocate the message text inside the error object and zip_error_fini releases it, so
// a copy would lead to a double release.
struct ZipError {
    zip_error_t error;
    ZipError() { zip_error_init(&error); }
    ~ZipError() { zip_error_fini(&error); }
    ZipError(const ZipError&) = delete;
    ZipError& operator=(const ZipError&) = delete;
    std::string text() { return zip_error_strerror(&error); }
};

// Discarding closes an archive without writing it, so an exception before zip_close leaves no
// half-made report behind.
struct DiscardArchive {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, DiscardArchive>;

struct CloseFile {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

// A parsed part whose declaration names another encoding is UTF-8 once written back.
void declare_utf8(pugi::xml_document& document)
{
    pugi::xml_node declaration = document.first_child();
    if (declaration.type() != pugi::node_declaration)
        return;
    pugi::xml_attribute encoding = declaration.attribute("encoding");
    // Without an encoding attribute XML already means UTF-8, so nothing is added in that case.
    if (encoding && !ascii_iequals(encoding.value(), "utf-8"))
        encoding.set_value("UTF-8");
}

}  // namespace

Package Package::read(const std::filesystem::path& file, const OpenLimits& limits)
{
    const auto fail = [&](std::string_view reason) { return open_failed(file, reason); };

    ZipError error;
    zip_source_t* source = zip_source_file_create(utf8_of(file).c_str(), 0, 0, &error.error);
    if (!source)
        throw fail(error.text());
    Archive archive(zip_open_from_source(source, ZIP_RDONLY, &error.error));
    if (!archive) {
        // libzip takes over the source only when opening succeeds; after a failure it is still
        // ours to free.
        zip_source_free(source);
        throw fail(zip_error_code_zip(&error.error) == ZIP_ER_NOZIP ? std::string(text_not_zip) : error.text());
    }

    Package package;
    package.source_ = file;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // Checked before the reservation, so neither an error value nor an excessive count reaches the
    // allocation.
    if (count < 0 || static_cast<std::uint64_t>(count) > limits.max_parts)
        throw fail(concat({text_too_many_parts, std::to_string(count), " > ", std::to_string(limits.max_parts)}));
    package.parts_.reserve(static_cast<std::size_t>(count));

    const auto too_big = [&](const std::string& name) {
        return fail(concat({text_entry, name, text_part_too_big, std::to_string(limits.max_part_size)}));
    };
    const auto total_too_big = [&] { return fail(concat({text_total_too_big, std::to_string(limits.max_total_size)})); };

    // Declared sizes first: a bomb that says what it is fails before anything is inflated.
    std::vector<zip_stat_t> stats(static_cast<std::size_t>(count));
    std::uint64_t declared_total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t& stat = stats[static_cast<std::size_t>(i)];
        if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) < 0 || !(stat.valid & ZIP_STAT_NAME))
            throw fail(zip_strerror(archive.get()));
        // An entry that declares no size passes this round and is measured only while it is
        // inflated.
        if (stat.valid & ZIP_STAT_SIZE) {
            if (stat.size > limits.max_part_size)
                throw too_big(stat.name);
            declared_total += stat.size;
            if (declared_total > limits.max_total_size)
                throw total_too_big();
        }
    }

    // Then the real sizes, while inflating: the header may have lied.
    std::uint64_t total = 0;
    // The limits are tested after each chunk, so data can exceed them by at most 65536 bytes
    // before the read stops.
    std::string buffer(read_chunk, '\0');
    for (zip_int64_t i = 0; i < count; ++i) {
        const zip_stat_t& stat = stats[static_cast<std::size_t>(i)];
        std::string name = stat.name;
        // The index holds one position per name, so a second part of the same name could not be
        // reached.
        if (package.index_.contains(name))
            throw fail(concat({text_duplicate_part, name}));
        Part& part = package.add(name);
        // Folder entries carry no data but are kept, so that write can put them back in their
        // place.
        if (!name.empty() && name.back() == '/') {
            part.directory = true;
            continue;
        }
        // Remembers entries stored without compression, so that they are written the same way.
        part.store = (stat.valid & ZIP_STAT_COMP_METHOD) && stat.comp_method == ZIP_CM_STORE;
        std::unique_ptr<zip_file_t, CloseFile> entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0));
        if (!entry)
            throw fail(concat({text_read_part_failed, name, text_separator, zip_strerror(archive.get())}));
        // The declared size was held to the part limit in the first round, which bounds this
        // reservation.
        if (stat.valid & ZIP_STAT_SIZE)
            part.bytes.reserve(static_cast<std::size_t>(stat.size));
        for (;;) {
            const zip_int64_t got = zip_fread(entry.get(), buffer.data(), buffer.size());
            if (got < 0)
                throw fail(concat({text_read_part_failed, name, text_separator, zip_file_strerror(entry.get())}));
            if (got == 0)
                break;
            part.bytes.append(buffer.data(), static_cast<std::size_t>(got));
            total += static_cast<std::uint64_t>(got);
            if (part.bytes.size() > limits.max_part_size)
                throw too_big(name);
            if (total > limits.max_total_size)
                throw total_too_big();
        }
    }
    return package;
}

// The size before insertion is the position of the new part. The name must be new: emplace keeps
// an existing entry, and the index would go on pointing to the older part.
Package::Part& Package::add(std::string name)
{
    index_.emplace(name, parts_.size());
    Part& part = parts_.emplace_back();
    part.name = std::move(name);
    return part;
}

Package::Part& Package::part(const std::string& name)
{
    // An unknown name throws std::out_of_range, so callers check with contains() when a part may
    // be absent.
    return parts_.at(index_.at(name));
}

// The parsed tree is cached, and later calls return the same document. load_buffer works on its
// own copy, so the original bytes stay intact for a part that is only read.
pugi::xml_document& Package::xml(const std::string& name)
{
    Part& found = part(name);
    if (!found.xml) {
        auto document = std::make_unique<pugi::xml_document>();
        const pugi::xml_parse_result result = document->load_buffer(found.bytes.data(), found.bytes.size(), parse_options);
        if (!result)
            throw open_failed(source_, concat({name, text_not_xml, result.description(), " @",
                                                std::to_string(result.offset)}));
        declare_utf8(*document);
        found.xml = std::move(document);
    }
    return *found.xml;
}

void Package::mark_changed(const std::string& name)
{
    // Parsing has to come first because the bytes are dropped below; from then on the tree is the
    // only content.
    xml(name);
    Part& found = part(name);
    found.changed = true;
    // Swapping with an empty string really gives the memory back, while clear() may keep the
    // capacity.
    std::string().swap(found.bytes);
}

pugi::xml_document& Package::add_xml(const std::string& name)
{
    Part& part = add(name);
    part.xml = std::make_unique<pugi::xml_document>();
    // A new part has no bytes, so without this flag write would store it empty.
    part.changed = true;
    pugi::xml_node declaration = part.xml->append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    declaration.append_attribute("standalone") = "yes";
    return *part.xml;
}

// Only the path is kept. The file is read when the package is written and must still exist then.
void Package::add_file(const std::string& name, const std::filesystem::path& file, bool store)
{
    Part& part = add(name);
    part.file = file;
    part.store = store;
}

std::string Package::unused_name(const std::string& prefix, const std::string& extension)
{
    // Each prefix has its own counter, shared by all extensions. With image1.png and image2.png
    // present, a request for png returns image3.png and leaves the counter at 4, so the same name
    // is not given out twice even if the part is never added.
    unsigned& number = next_number_.try_emplace(prefix, 1).first->second;
    for (;; ++number) {
        std::string name = prefix + std::to_string(number) + "." + extension;
        if (!contains(name)) {
            ++number;
            return name;
        }
    }
}

void Package::write(const std::filesystem::path& path) const
{
    // A picture that went away fails here, before any file is made.
    for (const Part& part : parts_) {
        std::error_code error;
        // The overload with an error code returns false on a failed lookup instead of throwing, so
        // both cases end in the same message.
        if (!part.file.empty() && !std::filesystem::is_regular_file(part.file, error))
            throw DocxError(concat({text_picture_gone, utf8_of(part.file)}));
    }

    int code = 0;
    // ZIP_EXCL makes opening fail when the path already exists, so an existing file is never
    // overwritten.
    Archive archive(zip_open(utf8_of(path).c_str(), ZIP_CREATE | ZIP_EXCL, &code));
    if (!archive) {
        ZipError error;
        zip_error_init_with_code(&error.error, code);
        throw DocxError(error.text());
    }
    const auto fail = [&] { return DocxError(zip_strerror(archive.get())); };

    // Buffers handed to libzip must stay put until zip_close: a deque never moves them.
    std::deque<std::string> serialized;
    for (const Part& part : parts_) {
        if (part.directory) {
            if (zip_dir_add(archive.get(), part.name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
                throw fail();
            continue;
        }
        zip_source_t* source = nullptr;
        if (!part.file.empty()) {
            source = zip_source_file(archive.get(), utf8_of(part.file).c_str(), 0, 0);
        } else {
            const std::string* bytes = &part.bytes;
            // A tree parsed only for reading is ignored, and the part goes out with its original
            // bytes.
            if (part.xml && part.changed)
                bytes = &serialized.emplace_back(serialize(*part.xml));
            // The final 0 tells libzip not to free the buffer, which belongs to the part or to the
            // deque.
            source = zip_source_buffer(archive.get(), bytes->data(), bytes->size(), 0);
        }
        if (!source)
            throw fail();
        const zip_int64_t index = zip_file_add(archive.get(), part.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A successful zip_file_add hands the source to the archive; after a failure it must
            // be freed here.
            zip_source_free(source);
            throw fail();
        }
        if (part.store && zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0) < 0)
            throw fail();
    }
    // The sources are read and the archive is written only now, so a failing image file or a full
    // disk shows up at this point.
    if (zip_close(archive.get()) < 0)
        throw fail();
    // A successful close has already freed the archive, so the deleter must not run on it. After a
    // failed close it still owns the archive and discards it.
    archive.release();
}

}  // namespace tessivar::docx::detail
