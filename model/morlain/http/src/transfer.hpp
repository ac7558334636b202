#pragma once
// One request on an easy handle: its options, its callbacks, and the error it fails with.

#include <cstddef>
#include <string>

#include "easy_handle.hpp"
#include "morlain/http/limits.hpp"
#include "morlain/http/response.hpp"
#include "morlain/http/session.hpp"

namespace morlain::http::detail {

// What becomes of the final response's body.
enum class BodyUse {
    whole,         // kept in Response::body, up to the body cap
    streamed,      // handed to the sink in pieces
    headers_only,  // the transfer is stopped once the final headers are complete
    none,          // HEAD: there is none
};

// How one request is made.
struct Transfer {
    const std::string& url;
    BodyUse body = BodyUse::whole;
    bool follow_redirects = true;
    const HeadersCheck* check = nullptr;
    const Sink* sink = nullptr;
    std::size_t piece_size = default_piece_size;
};

// Makes the request on the handle (its cookies and connections carry over) and returns the final
// response; throws RequestError, BodyReadError, or what the check or the sink threw.
Response perform(EasyHandle& handle, const Transfer& transfer, const Limits& limits);

}  // namespace morlain::http::detail
