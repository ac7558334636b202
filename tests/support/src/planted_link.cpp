#include <support/planted_link.hpp>

#include <system_error>

#ifdef _WIN32
#include <windows.h>
#include <winioctl.h>

#include <cstring>
#include <vector>
#endif

namespace support {

#ifdef _WIN32

namespace {

// A junction is a folder carrying a mount point's reparse data: the target's NT path twice,
// as the name to follow and as the name to show.
bool plant_junction(const std::filesystem::path& target, const std::filesystem::path& link)
{
    if (!CreateDirectoryW(link.c_str(), nullptr))
        return false;
    const std::wstring nt_target = L"\\??\\" + std::filesystem::absolute(target).make_preferred().native();
    const auto name_bytes = static_cast<USHORT>(nt_target.size() * sizeof(wchar_t));
    constexpr std::size_t header = 8, offsets = 8;
    std::vector<unsigned char> data(header + offsets + 2 * (name_bytes + sizeof(wchar_t)), 0);
    const DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    // The data's length, a reserved word, then the offset and length of each name in the buffer.
    const USHORT fields[] = {static_cast<USHORT>(data.size() - header), 0, 0, name_bytes,
                             static_cast<USHORT>(name_bytes + sizeof(wchar_t)), name_bytes};
    std::memcpy(data.data(), &tag, sizeof tag);
    std::memcpy(data.data() + sizeof tag, fields, sizeof fields);
    std::memcpy(data.data() + header + offsets, nt_target.data(), name_bytes);
    std::memcpy(data.data() + header + offsets + name_bytes + sizeof(wchar_t), nt_target.data(), name_bytes);
    const HANDLE folder = CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    DWORD returned = 0;
    const bool set = folder != INVALID_HANDLE_VALUE &&
                     DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, data.data(), static_cast<DWORD>(data.size()),
                                     nullptr, 0, &returned, nullptr);
    if (folder != INVALID_HANDLE_VALUE)
        CloseHandle(folder);
    if (!set)
        RemoveDirectoryW(link.c_str());
    return set;
}

}  // namespace

bool is_link(const std::filesystem::path& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
}

std::string plant_link(const std::filesystem::path& target, const std::filesystem::path& link)
{
    // Some systems answer a symbolic link they cannot make with success, so it is looked for.
    if (CreateSymbolicLinkW(link.c_str(), target.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) && is_link(link))
        return "";
    if (plant_junction(target, link) && is_link(link))
        return "";
    return "this system made neither a symbolic link nor a junction";
}

#else

bool is_link(const std::filesystem::path& path) { return std::filesystem::is_symlink(path); }

std::string plant_link(const std::filesystem::path& target, const std::filesystem::path& link)
{
    std::error_code error;
    std::filesystem::create_symlink(target, link, error);
    return error ? "cannot make a symbolic link: " + error.message() : "";
}

#endif

}  // namespace support
