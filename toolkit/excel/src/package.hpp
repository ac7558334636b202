#pragma once
// The ZIP container of a workbook, read from a file into memory and opened read-only.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace tessivar::excel {

class Package {
public:
    // Opens `file`; throws ReadFault when it is missing, too large, encrypted or not a ZIP file.
    explicit Package(const std::filesystem::path& file);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // Whether the package holds the part `name` (compared without case, as part names are).
    bool contains(std::string_view name) const;

    // The bytes of the part `name`, at most max_part_bytes; throws ReadFault.
    std::string read(std::string_view name) const;

private:
    struct ArchiveCloser {
        void operator()(zip* archive) const;
    };

    std::vector<char> bytes_;  // the archive reads from this buffer in place
    std::unique_ptr<zip, ArchiveCloser> archive_;
};

}  // namespace tessivar::excel
