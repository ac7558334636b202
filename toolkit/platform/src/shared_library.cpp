#include <toolkit/platform/shared_library.hpp>

#include <toolkit/platform/utf8_path.hpp>

#include "system_errors.hpp"

#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tessivar {
namespace {

#ifndef _WIN32

// The reason in dlerror()'s `text`, without the file name it starts with, which
// the message names already.
std::string reason(const char* text, const std::filesystem::path& path)
{
    std::string result = text != nullptr ? text : "unknown reason";
    const std::string prefix = path.string() + ": ";
    if (result.starts_with(prefix))
        result.erase(0, prefix.size());
    return result;
}

#endif

}  // namespace

SharedLibrary::SharedLibrary(const std::filesystem::path& path) : path_(path)
{
#ifdef _WIN32
    handle_ = LoadLibraryW(path.c_str());
    if (handle_ == nullptr) {
        // Read before the message is put together, whose conversions may set it anew.
        const std::error_code error = detail::last_system_error();
        throw std::runtime_error("cannot load " + utf8_of(path) + ": " + error.message());
    }
#else
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr)
        throw std::runtime_error("cannot load " + utf8_of(path) + ": " + reason(dlerror(), path));
#endif
}

SharedLibrary::~SharedLibrary()
{
#ifdef _WIN32
    FreeLibrary(static_cast<HMODULE>(handle_));
#else
    dlclose(handle_);
#endif
}

SharedLibrary::Address SharedLibrary::address_of(const std::string& name) const
{
#ifdef _WIN32
    const FARPROC address = GetProcAddress(static_cast<HMODULE>(handle_), name.c_str());
    if (address == nullptr) {
        const std::error_code error = detail::last_system_error();
        throw std::runtime_error("cannot find " + name + " in " + utf8_of(path_) + ": " + error.message());
    }
    return reinterpret_cast<Address>(address);
#else
    dlerror();  // so that the text read below is this lookup's
    void* address = dlsym(handle_, name.c_str());
    if (address == nullptr)
        throw std::runtime_error("cannot find " + name + " in " + utf8_of(path_) + ": " + reason(dlerror(), path_));
    return reinterpret_cast<Address>(address);
#endif
}

}  // namespace tessivar
