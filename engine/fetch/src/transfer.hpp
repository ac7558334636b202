#pragma once
// One attempt at a request on an easy handle: its options, its callbacks, and how it ends.

#include <chrono>
#include <cstddef>
#include <string>
#include <variant>

#include "easy_handle.hpp"
#include "engine/fetch/limits.hpp"
#include "engine/fetch/response.hpp"
#include "engine/fetch/session.hpp"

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
    const Restart* restart = nullptr;  // lets a streamed body be retried once pieces were handed on
    std::size_t piece_size = default_piece_size;
};

// "GET " or "HEAD ": how the error texts and diagnostic lines name the request.
const char* method_of(const Transfer& transfer);

// Which attempt at a request is made, and whether another may follow it.
struct AttemptNumber {
    int number = 1;
    bool last = true;
};

// How an attempt that another may follow ended, when it failed for a passing reason.
struct PassingFailure {
    std::string reason;                  // as a retry's diagnostic line names it, e.g. "HTTP 503"
    std::chrono::seconds asked_wait{0};  // the answer's Retry-After; 0 when it asked for none
    bool pieces_handed_on = false;       // the sink has had pieces and must start over
};

// Makes one attempt at the request on the handle (its cookies and connections carry over). Gives
// the final response, or the passing failure when another attempt may follow; otherwise throws
// RequestError, BodyReadError, or what the check or the sink threw, errors and response alike
// carrying the attempt's number. A passing status ends the attempt at its headers: the check and
// the sink never see it.
std::variant<Response, PassingFailure> attempt(EasyHandle& handle, const Transfer& transfer, const Limits& limits,
                                               AttemptNumber number);

}  // namespace morlain::http::detail
