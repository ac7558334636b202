#pragma once
// The libcurl share behind a connection pool, with one lock for each kind of data it holds.

#include <curl/curl.h>

#include <array>
#include <memory>
#include <mutex>

namespace morlain::http::detail {

// Owned jointly by the pool and every easy handle attached to the share, so that
// curl_share_cleanup runs only once no handle is attached any more.
class SharedCaches {
public:
    // A share of the connection, DNS and TLS session caches; throws RequestError when libcurl refuses.
    SharedCaches();
    // libcurl holds the address of this object for its lock callbacks, so it stays where it was made.
    SharedCaches(const SharedCaches&) = delete;
    SharedCaches& operator=(const SharedCaches&) = delete;

    // The raw share, valid as long as this object lives.
    CURLSH* get() const noexcept { return share_.get(); }

private:
    static void lock(CURL* handle, curl_lock_data data, curl_lock_access access, void* caches);
    static void unlock(CURL* handle, curl_lock_data data, void* caches);

    struct Cleanup {
        void operator()(CURLSH* share) const noexcept { curl_share_cleanup(share); }
    };
    // Declared first, so the locks are still there while curl_share_cleanup takes them.
    std::array<std::mutex, CURL_LOCK_DATA_LAST> locks_;
    std::unique_ptr<CURLSH, Cleanup> share_;
};

}  // namespace morlain::http::detail
