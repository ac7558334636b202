/*
 * Asks the system's loader which file an address was loaded from, or which file the process runs,
 * and gives the folder that holds it. A failed lookup throws instead of giving an empty path.
 */
#include <toolkit/platform/module_folder.hpp>

#include <stdexcept>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace tessivar {

#ifdef _WIN32
namespace {

// The folder of `module`; the executable's when it is null.
std::filesystem::path folder_of(HMODULE module)
{
    std::wstring name(32768, L'\0');
    const DWORD length = GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    // A length equal to the buffer's means the name was cut short; a complete name leaves room for
    // the terminator, which the length does not count.
    if (length == 0 || length == name.size())
        throw std::runtime_error("cannot read the module's file name");
    name.resize(length);
    return std::filesystem::absolute(std::filesystem::path(name)).parent_path();
}

}  // namespace
#endif

std::filesystem::path folder_of_module(const void* address)
{
#ifdef _WIN32
    HMODULE module = nullptr;
    // FROM_ADDRESS takes the pointer as a place inside the module, not as a name;
    // UNCHANGED_REFCOUNT adds no reference, so there is none to release.
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        throw std::runtime_error("cannot find the module of an address");
    return folder_of(module);
#else
    Dl_info info{};
    if (dladdr(address, &info) == 0 || info.dli_fname == nullptr)
        throw std::runtime_error("cannot find the module of an address");
    // A relative name from the loader is completed from the folder current at this call.
    return std::filesystem::absolute(std::filesystem::path(info.dli_fname)).parent_path();
#endif
}

std::filesystem::path folder_of_executable()
{
#ifdef _WIN32
    return folder_of(nullptr);
#else
    // dladdr would give argv[0] for the executable, which names no folder when PATH found it.
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        throw std::runtime_error("cannot find the running executable: " + error.message());
    return executable.parent_path();
#endif
}

}  // namespace tessivar
