/*
 * Makes a folder of its own under the system's temporary directory and removes it with its
 * contents on destruction.
 */
#include <support/temp_dir.hpp>

#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

namespace support {

TempDir::TempDir(const std::u8string& prefix)
{
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string unique = std::to_string(random());
        const auto candidate = std::filesystem::temp_directory_path() / std::filesystem::path(prefix).concat(unique.begin(), unique.end());
        // False means the name already exists; that folder is not adopted, and another number is
        // tried.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

TempDir::~TempDir()
{
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace support
