#pragma once
// The parts of a zip package, read into memory once within limits: their bytes,
// their XML parsed on demand, new parts added, and the whole written to a new
// zip where unchanged parts are copied as they were compressed, and changed ones deflated.

#include <toolkit/package/limits.hpp>

#include <pugixml.hpp>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tessivar::package {

class PartStore {
public:
    // Reads every entry of the zip at `file`. Throws PackageError when it is missing, not a zip,
    // encrypted, holds an entry twice, or breaks one of `limits`.
    static PartStore read(const std::filesystem::path& file, const Limits& limits = {});

    // Throws PackageError naming the first part, in zip order, whose name an unzip tool would
    // place outside its folder or read as another part's: one that starts with "/" or a drive
    // letter ("C:"), or holds "\\", a "." or ".." segment or an empty one ("word//document.xml").
    void refuse_unsafe_names() const;

    // Whether there is a part `name`, compared as part names are: without ASCII case and a leading "/".
    bool contains(std::string_view name) const;
    // The bytes of part `name` as they were read. Throws PackageError when there is no such part.
    const std::string& bytes(std::string_view name) const;
    // The parsed XML of part `name`, parsed on first use. Throws PackageError when there is no
    // such part or it is not XML.
    pugi::xml_document& xml(std::string_view name);
    // The part will be written from its XML tree (its read bytes are let go).
    void mark_changed(std::string_view name);
    // The changed part `name` is written by `write` rather than from its tree alone, for a part
    // whose tree stands in for more than it holds. Throws PackageError when there is no such part.
    void set_xml_writer(std::string_view name, std::function<void(std::ostream&)> write);
    // A new, empty XML part, written from its tree.
    pugi::xml_document& add_xml(std::string name);
    // A new part whose bytes are streamed from `file` when the package is written, stored as they
    // are or deflated.
    void add_file(std::string name, const std::filesystem::path& file, bool store);
    // `prefix` N `.extension` for the smallest N from 1 on that names no part yet.
    std::string unused_name(const std::string& prefix, const std::string& extension);
    // Writes the package as a new zip at `path`, which must not exist: a part read and not changed
    // keeps the compressed bytes and compression method it was read with, a changed or new part
    // is deflated unless it is to be stored. A failure leaves nothing at `path` and throws PackageError.
    void write(const std::filesystem::path& path) const;

private:
    struct Part {
        std::string name;
        std::string bytes;
        std::unique_ptr<pugi::xml_document> xml;
        std::filesystem::path file;  // streamed at write time when set
        std::function<void(std::ostream&)> writer;  // writes the changed part in place of its tree when set
        std::optional<std::uint64_t> read_index;  // its entry in the zip it was read from
        bool changed = false;
        bool store = false;
        bool folder = false;
    };

    const Part& part(std::string_view name) const;
    Part& part(std::string_view name);
    Part& add(std::string name);

    std::string read_zip_;  // the bytes of the zip the parts were read from, if any
    std::vector<Part> parts_;
    std::unordered_map<std::string, std::size_t> index_;  // part names without case and leading "/"
    std::map<std::string, unsigned> next_number_;
};

}  // namespace tessivar::package
