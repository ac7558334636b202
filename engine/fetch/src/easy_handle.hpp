#pragma once
// Ownership of a curl easy handle, and libcurl's one-time global set-up.

#include <curl/curl.h>

#include <array>
#include <memory>

#include "engine/fetch/connection_pool.hpp"
#include "shared_caches.hpp"

namespace morlain::http::detail {

// libcurl's global set-up, done once for the process before anything else of libcurl is used;
// throws RequestError when it fails.
void initialise_curl_once();

// Owns one easy handle and its error buffer; the handle keeps its cookies between transfers, and
// takes its connections, resolved names and TLS sessions from a pool, and its proxy from the pool's
// choice. Certificates are checked against the system's store on Windows, where a revocation
// check that cannot be made does not fail the request.
class EasyHandle {
public:
    // A new handle on `pool`; throws RequestError when curl cannot make one.
    explicit EasyHandle(ConnectionPool& pool);
    // libcurl holds the address of the error buffer, so the handle stays where it was made.
    EasyHandle(const EasyHandle&) = delete;
    EasyHandle& operator=(const EasyHandle&) = delete;

    // The raw handle, valid as long as this object lives.
    CURL* get() const noexcept { return handle_.get(); }
    // Sets one option; throws RequestError when libcurl refuses it. An option keeps its value
    // for every later transfer of the handle until it is set again.
    template <typename Value>
    void set(CURLoption option, Value value)
    {
        if (const CURLcode code = curl_easy_setopt(handle_.get(), option, value); code != CURLE_OK)
            refuse(code);
    }
    // Empties the error buffer before a transfer.
    void clear_error() noexcept { errors_[0] = '\0'; }
    // libcurl's description of the last failure, or `fallback` when it wrote none.
    const char* error_or(const char* fallback) const noexcept
    {
        return errors_[0] != '\0' ? errors_.data() : fallback;
    }

private:
    [[noreturn]] static void refuse(CURLcode code);

    struct Cleanup {
        void operator()(CURL* handle) const noexcept { curl_easy_cleanup(handle); }
    };
    // Declared before the handle, so the share is let go only after the handle has left it.
    std::shared_ptr<SharedCaches> caches_;
    std::unique_ptr<CURL, Cleanup> handle_;
    std::array<char, CURL_ERROR_SIZE> errors_{};
};

}  // namespace morlain::http::detail
