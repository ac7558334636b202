#include "engine/fetch/connection_pool.hpp"

#include <channel/settings.hpp>

#include <string>

#include "easy_handle.hpp"
#include "engine/fetch/errors.hpp"
#include "proxy_choice.hpp"
#include "shared_caches.hpp"

namespace morlain::http {

namespace detail {

namespace {

template <typename Value>
void share_option(CURLSH* share, CURLSHoption option, Value value)
{
    if (const CURLSHcode code = curl_share_setopt(share, option, value); code != CURLSHE_OK)
        throw RequestError(std::string("libcurl could not set up a connection pool: ") + curl_share_strerror(code));
}

}  // namespace

SharedCaches::SharedCaches()
{
    initialise_curl_once();
    share_.reset(curl_share_init());
    if (!share_)
        throw RequestError("libcurl could not make a connection pool");
    share_option(get(), CURLSHOPT_LOCKFUNC, &SharedCaches::lock);
    share_option(get(), CURLSHOPT_UNLOCKFUNC, &SharedCaches::unlock);
    share_option(get(), CURLSHOPT_USERDATA, static_cast<void*>(this));
    // Cookies stay out: they belong to one patent's session.
    for (const curl_lock_data data : {CURL_LOCK_DATA_CONNECT, CURL_LOCK_DATA_DNS, CURL_LOCK_DATA_SSL_SESSION})
        share_option(get(), CURLSHOPT_SHARE, data);
}

// Shared and single access are both taken exclusively: libcurl holds a lock only briefly.
void SharedCaches::lock(CURL*, curl_lock_data data, curl_lock_access, void* caches)
{
    static_cast<SharedCaches*>(caches)->locks_[data].lock();
}

void SharedCaches::unlock(CURL*, curl_lock_data data, void* caches)
{
    static_cast<SharedCaches*>(caches)->locks_[data].unlock();
}

}  // namespace detail

// An auto-config script may take a while to answer, so it is asked once for the pool, not for each handle.
ConnectionPool::ConnectionPool()
    : caches_(std::make_shared<detail::SharedCaches>()), proxy_(detail::chosen_proxy_options(channel::gpss_origin() + "/"))
{
}

ConnectionPool::~ConnectionPool() = default;

}  // namespace morlain::http
