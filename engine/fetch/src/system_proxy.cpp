/*
 * Finds the proxy and bypass lists that apply to a URL. On Windows it reads the user's settings,
 * asks the auto-config script first when one is enabled, and falls back to the fixed lists when
 * that gives nothing. Small owning types release WinHTTP's strings and session on every return
 * path, and the text is converted to UTF-8 before they do. Other systems get an empty result.
 */
#include "system_proxy.hpp"

#ifdef _WIN32
#include <windows.h>
#include <winhttp.h>

#include <cstddef>
#include <optional>
#include <utility>
#endif

namespace morlain::http::detail {

#ifdef _WIN32

namespace {

// How long the auto-config script's server may take at each step: a job's start waits for it.
constexpr int script_timeout_ms = 5000;

// Converts in two calls, the first only measuring. The size includes the terminator, so "abc"
// measures 4 and gets a string of 3; the second call's terminator lands on the string's own. Null,
// empty or unconvertible text gives an empty string.
std::string utf8_of(const wchar_t* text)
{
    if (!text || !*text)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string utf8(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    return utf8;
}

// The reverse of utf8_of, with the same sizing; the size counts wide characters, not bytes.
std::wstring wide_of(const std::string& text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    if (size <= 1)
        return {};
    std::wstring wide(static_cast<std::size_t>(size - 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, wide.data(), size);
    return wide;
}

// A string WinHTTP allocated, which its caller frees with GlobalFree.
struct WinHttpText {
    wchar_t* text;
    explicit WinHttpText(wchar_t* allocated) : text(allocated) {}
    // Not copyable, since two owners would free the same string twice.
    WinHttpText(const WinHttpText&) = delete;
    WinHttpText& operator=(const WinHttpText&) = delete;
    ~WinHttpText()
    {
        if (text)
            GlobalFree(text);
    }
};

// Owns a session handle and closes it once; a null handle from a failed open is left alone.
struct WinHttpSession {
    HINTERNET handle;
    explicit WinHttpSession(HINTERNET opened) : handle(opened) {}
    WinHttpSession(const WinHttpSession&) = delete;
    WinHttpSession& operator=(const WinHttpSession&) = delete;
    ~WinHttpSession()
    {
        if (handle)
            WinHttpCloseHandle(handle);
    }
};

// The auto-config script's answer for `url`, the script found by auto-detection (DHCP, then DNS)
// or at `script_url`; none when no script is found or it gives no answer.
std::optional<SystemProxySettings> script_answer(const std::string& url, bool detect, const wchar_t* script_url)
{
    const WinHttpSession session{
        WinHttpOpen(L"Parvendo", WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0)};
    if (!session.handle)
        return std::nullopt;
    WinHttpSetTimeouts(session.handle, script_timeout_ms, script_timeout_ms, script_timeout_ms, script_timeout_ms);
    WINHTTP_AUTOPROXY_OPTIONS options{};
    // Both sources may be set at once; WinHTTP then tries detection before the given address. The
    // caller makes sure that at least one is set.
    if (detect) {
        options.dwFlags |= WINHTTP_AUTOPROXY_AUTO_DETECT;
        options.dwAutoDetectFlags = WINHTTP_AUTO_DETECT_TYPE_DHCP | WINHTTP_AUTO_DETECT_TYPE_DNS_A;
    }
    if (script_url) {
        options.dwFlags |= WINHTTP_AUTOPROXY_CONFIG_URL;
        options.lpszAutoConfigUrl = script_url;
    }
    const std::wstring wide_url = wide_of(url);
    WINHTTP_PROXY_INFO info{};
    // The user's logon goes to the script's server only when it asks for one, as WinHTTP's own
    // documentation advises.
    options.fAutoLogonIfChallenged = FALSE;
    BOOL answered = WinHttpGetProxyForUrl(session.handle, wide_url.c_str(), &options, &info);
    // The error code is read straight after the call, before another call can replace it. Only a
    // login failure earns the second try; other errors end in no answer.
    if (!answered && GetLastError() == ERROR_WINHTTP_LOGIN_FAILURE) {
        options.fAutoLogonIfChallenged = TRUE;
        answered = WinHttpGetProxyForUrl(session.handle, wide_url.c_str(), &options, &info);
    }
    if (!answered)
        return std::nullopt;
    // Both strings are taken over before the access type is checked, so the direct path frees them
    // too.
    const WinHttpText proxies{info.lpszProxy};
    const WinHttpText bypass{info.lpszProxyBypass};
    // "DIRECT" is a real answer, unlike nullopt, so the caller does not fall back to the fixed
    // lists.
    if (info.dwAccessType != WINHTTP_ACCESS_TYPE_NAMED_PROXY)
        return SystemProxySettings{.proxies = "DIRECT", .bypass = ""};
    return SystemProxySettings{.proxies = utf8_of(proxies.text), .bypass = utf8_of(bypass.text)};
}

}  // namespace

SystemProxySettings system_proxy_settings(const std::string& url)
{
    WINHTTP_CURRENT_USER_IE_PROXY_CONFIG config{};
    if (!WinHttpGetIEProxyConfigForCurrentUser(&config))
        return {};
    // All three strings are owned from here on, and script_url stays alive while script_answer
    // uses its pointer.
    const WinHttpText script_url{config.lpszAutoConfigUrl};
    const WinHttpText proxies{config.lpszProxy};
    const WinHttpText bypass{config.lpszProxyBypass};
    // Without an answer, control falls through to the fixed lists below.
    if (config.fAutoDetect || script_url.text)
        if (std::optional<SystemProxySettings> answer = script_answer(url, config.fAutoDetect != FALSE, script_url.text))
            return *std::move(answer);
    // Lists that are not set are null and become empty strings.
    return {.proxies = utf8_of(proxies.text), .bypass = utf8_of(bypass.text)};
}

#else

SystemProxySettings system_proxy_settings(const std::string&) { return {}; }

#endif

}  // namespace morlain::http::detail
