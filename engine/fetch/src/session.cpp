/*
 * Turns each kind of request into a Transfer and passes it to detail::perform, which does the
 * retrying. A Session keeps one easy handle for all its requests, while get_once makes one for a
 * single call.
 */
#include "engine/fetch/session.hpp"

#include "easy_handle.hpp"
#include "retry.hpp"
#include "transfer.hpp"

namespace morlain::http {

using detail::BodyUse;
using detail::Transfer;

Session::Session(ConnectionPool& pool, Limits limits)
    : limits_(limits), handle_(std::make_unique<detail::EasyHandle>(pool))
{
    handle_->set(CURLOPT_COOKIEFILE, "");  // "" turns the cookie engine on without reading a file
}

// Defaulted here because deleting the EasyHandle needs its complete type.
Session::~Session() = default;
// A moved-from session has no handle and must not make requests until it is assigned a new one.
Session::Session(Session&&) noexcept = default;
Session& Session::operator=(Session&&) noexcept = default;

Response Session::get(const std::string& url)
{
    return detail::perform(*handle_, Transfer{.url = url, .body = BodyUse::whole}, limits_);
}

Response Session::get_streamed(const std::string& url, const Sink& sink, const HeadersCheck& check,
                               const Restart& restart, std::size_t piece_size)
{
    // The Transfer only points at the caller's arguments, which outlive the call. An empty check
    // or restart becomes null, which the attempt reads as absent.
    const Transfer transfer{.url = url,
                            .body = BodyUse::streamed,
                            .check = check ? &check : nullptr,
                            .sink = &sink,
                            .restart = restart ? &restart : nullptr,
                            .piece_size = piece_size};
    return detail::perform(*handle_, transfer, limits_);
}

Response Session::get_headers_only(const std::string& url)
{
    return detail::perform(*handle_, Transfer{.url = url, .body = BodyUse::headers_only}, limits_);
}

Response Session::head(const std::string& url)
{
    // With redirects off, a 301 is itself the final response.
    const Transfer transfer{.url = url, .body = BodyUse::none, .follow_redirects = false};
    return detail::perform(*handle_, transfer, limits_);
}

Response get_once(ConnectionPool& pool, const std::string& url, Limits limits)
{
    // The handle dies on return, so its state reaches no later request.
    detail::EasyHandle handle(pool);
    return detail::perform(handle, Transfer{.url = url, .body = BodyUse::whole}, limits);
}

}  // namespace morlain::http
