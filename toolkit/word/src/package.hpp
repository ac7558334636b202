#pragma once
// The zip package of a .docx: every part read into memory once (within
// limits), XML parts parsed on demand, new parts added, and the whole written
// to a new zip where unchanged parts keep their bytes.

#include <tessivar/docx/document.hpp>

#include <pugixml.hpp>

#include <cstddef>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace tessivar::docx::detail {

class Package {
public:
    // Reads every entry of the zip at `file`. Throws DocxError naming the file.
    static Package read(const std::filesystem::path& file, const OpenLimits& limits);

    bool contains(const std::string& name) const { return index_.contains(name); }
    // The parsed XML of a part, parsed on first use. Throws DocxError naming the part.
    pugi::xml_document& xml(const std::string& name);
    // The part will be written from its XML tree (its read bytes are let go).
    void mark_changed(const std::string& name);
    // A new, empty XML part, written from its tree.
    pugi::xml_document& add_xml(const std::string& name);
    // A new part whose bytes are streamed from `file` when the package is written, stored
    // as they are or deflated.
    void add_file(const std::string& name, const std::filesystem::path& file, bool store);
    // `prefix` N `.extension` for the smallest N from 1 on that names no part yet.
    std::string unused_name(const std::string& prefix, const std::string& extension);
    // Writes the package as a new zip at `path`, which must not exist. A failure leaves
    // nothing at `path` and throws DocxError holding the reason only.
    void write(const std::filesystem::path& path) const;

private:
    struct Part {
        std::string name;
        std::string bytes;
        std::unique_ptr<pugi::xml_document> xml;
        std::filesystem::path file;   // streamed at write time when set
        bool changed = false;
        bool store = false;
        bool directory = false;
    };

    Part& part(const std::string& name);
    Part& add(std::string name);

    std::filesystem::path source_;
    std::vector<Part> parts_;
    std::unordered_map<std::string, std::size_t> index_;
    std::map<std::string, unsigned> next_number_;
};

}  // namespace tessivar::docx::detail
