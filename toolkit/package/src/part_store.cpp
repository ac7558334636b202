#include <toolkit/package/part_store.hpp>

#include "entry_names.hpp"
#include "faults.hpp"
#include "new_zip_file.hpp"
#include "zip_entries.hpp"

#include <toolkit/package/package_error.hpp>
#include <toolkit/package/xml_part.hpp>

#include <toolkit/platform/ascii.hpp>
#include <toolkit/platform/utf8_path.hpp>

#include <zip.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>
#include <system_error>
#include <utility>

namespace tessivar::package {
namespace {

using detail::Archive;

// The deflate level of a changed or new part, zlib's default: on a report's body of 200 patents
// (1.2 MB) it gives 15 KB in 5.4 ms, against 13 KB in 6.8 ms at the best level and 18 KB in 1.9 ms
// at the fastest; its shorter match search also bounds the time on very repetitive bodies.
constexpr zip_uint32_t changed_part_level = 6;

// The files a write spools its changed XML parts into, beside the package and named after it as a
// new file's writer names its scratch files, so that a crash's leftovers are known; gone once it is done.
class Spool {
public:
    explicit Spool(std::filesystem::path package) : package_(std::move(package)) {}
    ~Spool()
    {
        for (const std::filesystem::path& file : files_) {
            std::error_code ignored;
            std::filesystem::remove(file, ignored);
        }
    }
    Spool(const Spool&) = delete;
    Spool& operator=(const Spool&) = delete;

    // A new spool file's path.
    const std::filesystem::path& next()
    {
        std::filesystem::path file = package_;
        file += ".part" + std::to_string(files_.size() + 1) + ".xml";
        return files_.emplace_back(std::move(file));
    }

private:
    std::filesystem::path package_;
    std::vector<std::filesystem::path> files_;
};

// Part names are compared without ASCII case, and a reference may start at the package's root "/".
std::string key_of(std::string_view name)
{
    return ascii_lower(name.starts_with('/') ? name.substr(1) : name);
}

// A parsed part whose declaration names another encoding is UTF-8 once written back.
void declare_utf8(pugi::xml_document& document)
{
    pugi::xml_node declaration = document.first_child();
    if (declaration.type() != pugi::node_declaration)
        return;
    pugi::xml_attribute encoding = declaration.attribute("encoding");
    if (encoding && !ascii_iequals(encoding.value(), "utf-8"))
        encoding.set_value("UTF-8");
}

}  // namespace

PartStore PartStore::read(const std::filesystem::path& file, const Limits& limits)
{
    PartStore store;
    detail::ZipFile zip = detail::read_zip_entries(file, limits);
    store.read_zip_ = std::move(zip.bytes);
    for (detail::ZipEntry& entry : zip.entries) {
        if (store.contains(entry.name))
            throw detail::entry_fault(entry.name, detail::Fault::duplicate_entry);
        Part& part = store.add(std::move(entry.name));
        part.bytes = std::move(entry.bytes);
        part.store = entry.stored;
        part.folder = entry.folder;
        part.read_index = entry.index;
    }
    return store;
}

void PartStore::refuse_unsafe_names() const
{
    for (const Part& part : parts_)
        if (const std::optional<detail::Fault> fault = detail::entry_name_fault(part.name))
            throw detail::entry_fault(part.name, *fault);
}

bool PartStore::contains(std::string_view name) const
{
    return index_.contains(key_of(name));
}

const PartStore::Part& PartStore::part(std::string_view name) const
{
    const auto found = index_.find(key_of(name));
    if (found == index_.end())
        throw detail::entry_fault(name, detail::Fault::part_missing);
    return parts_[found->second];
}

PartStore::Part& PartStore::part(std::string_view name)
{
    return const_cast<Part&>(std::as_const(*this).part(name));
}

PartStore::Part& PartStore::add(std::string name)
{
    index_.emplace(key_of(name), parts_.size());
    Part& part = parts_.emplace_back();
    part.name = std::move(name);
    return part;
}

const std::string& PartStore::bytes(std::string_view name) const
{
    return part(name).bytes;
}

pugi::xml_document& PartStore::xml(std::string_view name)
{
    Part& found = part(name);
    if (!found.xml) {
        auto document = std::make_unique<pugi::xml_document>();
        parse_part(*document, found.bytes, found.name);
        declare_utf8(*document);
        found.xml = std::move(document);
    }
    return *found.xml;
}

void PartStore::mark_changed(std::string_view name)
{
    xml(name);
    Part& found = part(name);
    found.changed = true;
    std::string().swap(found.bytes);
}

void PartStore::set_xml_writer(std::string_view name, std::function<void(std::ostream&)> write)
{
    part(name).writer = std::move(write);
}

pugi::xml_document& PartStore::add_xml(std::string name)
{
    Part& part = add(std::move(name));
    part.xml = std::make_unique<pugi::xml_document>();
    part.changed = true;
    pugi::xml_node declaration = part.xml->append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    declaration.append_attribute("standalone") = "yes";
    return *part.xml;
}

void PartStore::add_file(std::string name, const std::filesystem::path& file, bool store)
{
    Part& part = add(std::move(name));
    part.file = file;
    part.store = store;
}

std::string PartStore::unused_name(const std::string& prefix, const std::string& extension)
{
    unsigned& number = next_number_.try_emplace(prefix, 1).first->second;
    for (;; ++number) {
        std::string name = prefix + std::to_string(number) + "." + extension;
        if (!contains(name)) {
            ++number;
            return name;
        }
    }
}

void PartStore::write(const std::filesystem::path& path) const
{
    // A file that went away fails here, before any zip is made.
    for (const Part& part : parts_) {
        std::error_code error;
        if (!part.file.empty() && !std::filesystem::is_regular_file(part.file, error))
            throw detail::entry_fault(part.name, detail::Fault::source_file_gone, {utf8_of(part.file)});
    }

    // Opened before the new zip and closed after it, whose unchanged entries are read from it.
    const Archive read_from = read_zip_.empty() ? Archive() : detail::open_archive(read_zip_);
    Archive archive = detail::create_zip_file(path);
    const auto fail = [&] { return PackageError(zip_strerror(archive.get())); };

    // A changed part goes to libzip as a file, not as one more copy of the whole part in
    // memory: a report of thousands of patents would need its body twice over at this moment.
    Spool spool(path);
    // A copied entry is dated as every other entry is, by the time it is written, not the template's.
    const std::time_t now = std::time(nullptr);
    for (const Part& part : parts_) {
        if (part.folder) {
            if (zip_dir_add(archive.get(), part.name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
                throw fail();
            continue;
        }
        zip_source_t* source = nullptr;
        const bool copied = part.read_index && !part.changed;
        if (copied) {
            source = zip_source_zip(archive.get(), read_from.get(), *part.read_index, ZIP_FL_COMPRESSED, 0, -1);
        } else if (!part.file.empty()) {
            source = zip_source_file(archive.get(), utf8_of(part.file).c_str(), 0, 0);
        } else if (part.xml && part.changed) {
            const std::filesystem::path& spooled = spool.next();
            if (part.writer)
                spool_part(part.writer, spooled, part.name);
            else
                save_part(*part.xml, spooled, part.name);
            source = zip_source_file(archive.get(), utf8_of(spooled).c_str(), 0, 0);
        } else {
            source = zip_source_buffer(archive.get(), part.bytes.data(), part.bytes.size(), 0);
        }
        if (!source)
            throw fail();
        const zip_int64_t index = zip_file_add(archive.get(), part.name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            throw fail();
        }
        const zip_uint64_t added = static_cast<zip_uint64_t>(index);
        if (part.store && zip_set_file_compression(archive.get(), added, ZIP_CM_STORE, 0) < 0)
            throw fail();
        if (copied && zip_file_set_mtime(archive.get(), added, now, 0) < 0)
            throw fail();
        if (!part.store && !copied &&
            zip_set_file_compression(archive.get(), added, ZIP_CM_DEFLATE, changed_part_level) < 0)
            throw fail();
    }
    if (zip_close(archive.get()) < 0)
        throw fail();
    archive.release();
}

}  // namespace tessivar::package
