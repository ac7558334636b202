#pragma once
// HTTP exchanges: a session that keeps cookies across the requests of one patent, and a one-off
// GET outside any session, both over the connections of a pool. TLS certificates are always verified.
// A request that fails for a passing reason (status 429, 502, 503 or 504, a refused or reset
// connection, a time-out soon after the attempt began, a body that broke off) is made again, the same request on the same
// handle, as the limits' retry policy allows, each retry writing one diagnostic line; only the last
// attempt's outcome reaches the caller, and tells how many attempts were made.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/fetch/connection_pool.hpp"
#include "engine/fetch/limits.hpp"
#include "engine/fetch/response.hpp"

namespace morlain::http {

namespace detail {
class EasyHandle;
}

// Receives a streamed body piece by piece; throwing aborts the transfer and the exception is passed on.
using Sink = std::function<void(std::string_view piece)>;
// Sees the final response (status, address, content type; no body) before its first body piece;
// throwing aborts the transfer and the exception is passed on. throw_on_error_status fits here.
using HeadersCheck = std::function<void(const Response& headers)>;
// Told, before a streamed request is made again, that the body will be handed on from its first
// byte once more; throwing stops the request and the exception is passed on.
using Restart = std::function<void()>;

// One cookie jar used by every request made through it, and by no other. Every request throws
// RequestError when no answer comes and BodyReadError when the body breaks off or the transfer
// outlasts its total time; none checks the status.
class Session {
public:
    // A session with an empty cookie jar, on the connections of `pool`.
    explicit Session(ConnectionPool& pool, Limits limits = {});
    ~Session();
    // A moved-from session may only be destroyed or assigned to.
    Session(Session&&) noexcept;
    Session& operator=(Session&&) noexcept;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // GET, redirects followed, the body read whole (RequestError past the body cap).
    Response get(const std::string& url);
    // GET, redirects followed; `check` (if any) sees the final headers, then the body is handed to
    // `sink` in pieces of exactly `piece_size` bytes, the last one shorter; on a break-off the bytes
    // received so far are handed on before BodyReadError is thrown. A body past the streamed cap
    // is a RequestError, thrown before the bytes past it are handed on. The returned body stays empty.
    // A break-off after pieces were handed on is retried only with a `restart`, called first.
    Response get_streamed(const std::string& url, const Sink& sink, const HeadersCheck& check = {},
                          const Restart& restart = {}, std::size_t piece_size = default_piece_size);
    // GET, redirects followed, the transfer stopped once the final headers are in; the body stays empty.
    Response get_headers_only(const std::string& url);
    // HEAD, redirects not followed.
    Response head(const std::string& url);

private:
    Limits limits_;
    std::unique_ptr<detail::EasyHandle> handle_;
};

// One GET outside any session, on the connections of `pool`: no cookies, redirects followed, the
// body read whole.
Response get_once(ConnectionPool& pool, const std::string& url, Limits limits = {});

}  // namespace morlain::http
