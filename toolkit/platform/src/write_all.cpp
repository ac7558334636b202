/*
 * Repeats the system's write call until nothing is left, since one call may accept only part of
 * the bytes. Empty input makes no call.
 */
#include "write_all.hpp"

#include "system_errors.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

namespace tessivar::detail {

#ifdef _WIN32

void write_all(void* handle, std::string_view bytes)
{
    while (!bytes.empty()) {
        // WriteFile takes a 32-bit size, so larger input goes out in pieces: 3 GiB needs at least
        // three calls.
        const DWORD size = bytes.size() > 0x40000000 ? 0x40000000 : static_cast<DWORD>(bytes.size());
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data(), size, &written, nullptr))
            throw_last_system_error();
        bytes.remove_prefix(written);
    }
}

#else

void write_all(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal came before anything was written, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            throw_last_system_error();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

#endif

}  // namespace tessivar::detail
