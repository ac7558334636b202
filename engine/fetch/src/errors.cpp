#include "engine/fetch/errors.hpp"

#include <algorithm>

#include "texts.hpp"

namespace morlain::http {

namespace {

std::string_view reason_phrase(long status)
{
    const auto* found = std::find_if(texts::reason_phrases.begin(), texts::reason_phrases.end(),
                                     [status](const auto& entry) { return entry.first == status; });
    return found == texts::reason_phrases.end() ? std::string_view{} : found->second;
}

std::string status_text(long status, const std::string& url)
{
    std::string text = std::to_string(status);
    text += status < 500 ? texts::client_error : texts::server_error;
    if (const std::string_view reason = reason_phrase(status); !reason.empty()) {
        text += ": ";
        text += reason;
    }
    text += texts::for_url;
    text += url;
    return text;
}

}  // namespace

HttpStatusError::HttpStatusError(long status, std::string url, int attempts)
    : RequestError(status_text(status, url), Cause::other, attempts), status_(status), url_(std::move(url))
{
}

void raise_for_status(const Response& response)
{
    if (response.status >= 400 && response.status <= 599)
        throw HttpStatusError(response.status, response.final_url, response.attempts);
}

}  // namespace morlain::http
