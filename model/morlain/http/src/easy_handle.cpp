#include "easy_handle.hpp"

#include <mutex>
#include <string>

#include "morlain/http/errors.hpp"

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

EasyHandle::EasyHandle(ConnectionPool& pool) : caches_(pool.caches_)
{
    initialise_curl_once();
    handle_.reset(curl_easy_init());
    if (!handle_)
        throw RequestError("libcurl could not make a transfer handle");
    set(CURLOPT_ERRORBUFFER, errors_.data());
    set(CURLOPT_SHARE, caches_->get());
}

void EasyHandle::refuse(CURLcode code)
{
    throw RequestError(std::string("libcurl refused an option: ") + curl_easy_strerror(code));
}

}  // namespace morlain::http::detail
