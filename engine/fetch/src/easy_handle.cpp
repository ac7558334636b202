#include "easy_handle.hpp"

#include <mutex>
#include <string>

#include "engine/fetch/errors.hpp"

namespace morlain::http::detail {

// curl_global_init is not thread-safe itself, and the engine's thread may not be the first to
// make a handle. It is never undone: handles may be made until the process ends.
void initialise_curl_once()
{
    static std::once_flag once;
    static CURLcode result = CURLE_OK;
    std::call_once(once, [] { result = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (result != CURLE_OK)
        throw RequestError(std::string("libcurl could not be initialised: ") + curl_easy_strerror(result));
}

namespace {

// How certificates are checked, for GPSS and for an HTTPS proxy alike.
long tls_options()
{
    long options = 0;
#ifdef _WIN32
    // Verify against the Windows certificate store, where no CA bundle file exists.
    options |= CURLSSLOPT_NATIVE_CA;
#endif
#ifdef CURLSSLOPT_REVOKE_BEST_EFFORT
    // Schannel fails a handshake whose revocation list or OCSP responder it cannot reach, as behind
    // a proxy that blocks them; a certificate it finds revoked still fails. OpenSSL ignores the flag.
    options |= CURLSSLOPT_REVOKE_BEST_EFFORT;
#endif
    return options;
}

}  // namespace

EasyHandle::EasyHandle(ConnectionPool& pool) : caches_(pool.caches_)
{
    initialise_curl_once();
    handle_.reset(curl_easy_init());
    if (!handle_)
        throw RequestError("libcurl could not make a transfer handle");
    set(CURLOPT_ERRORBUFFER, errors_.data());
    set(CURLOPT_SHARE, caches_->get());
    set(CURLOPT_SSL_OPTIONS, tls_options());
    set(CURLOPT_PROXY_SSL_OPTIONS, tls_options());
    if (pool.proxy_.proxy)
        set(CURLOPT_PROXY, pool.proxy_.proxy->c_str());
    if (pool.proxy_.no_proxy)
        set(CURLOPT_NOPROXY, pool.proxy_.no_proxy->c_str());
}

void EasyHandle::refuse(CURLcode code)
{
    throw RequestError(std::string("libcurl refused an option: ") + curl_easy_strerror(code));
}

}  // namespace morlain::http::detail
