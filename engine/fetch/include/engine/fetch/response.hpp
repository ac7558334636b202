#pragma once
// What one HTTP exchange brought back.

#include <string>

namespace morlain::http {

// 200 OK: the status of a response that carries what was asked for.
inline constexpr long status_ok = 200;

// The final response of an exchange, after any redirects that were followed.
struct Response {
    long status = 0;           // status code of the final response
    std::string final_url;     // address of the final response
    std::string body;          // bytes with any content coding removed; empty when streamed or not read
    std::string content_type;  // the Content-Type header as sent, or "" when there was none
    int attempts = 1;          // how many times the request was made to get this response
};

}  // namespace morlain::http
