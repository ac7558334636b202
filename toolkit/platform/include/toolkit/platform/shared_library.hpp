#pragma once
// A shared library loaded at run time from its path, for a part of the program
// that only some runs need; it is unloaded with its owner.

#include <filesystem>
#include <string>

namespace tessivar {

class SharedLibrary {
public:
    // Loads the library at `path`, resolving its own dependencies now; throws
    // std::runtime_error naming the path and the system's reason.
    explicit SharedLibrary(const std::filesystem::path& path);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The function the library exports under the C name `name`, as type `Function`
    // (which the caller must know it has); throws std::runtime_error naming the
    // function, the path and the reason when the library has none.
    template <typename Function>
    Function* function(const std::string& name) const
    {
        return reinterpret_cast<Function*>(address_of(name));
    }

    const std::filesystem::path& path() const { return path_; }

private:
    using Address = void (*)();
    Address address_of(const std::string& name) const;

    std::filesystem::path path_;
    void* handle_ = nullptr;
};

}  // namespace tessivar
