#include "failures.hpp"

#include "texts.hpp"

namespace morlain::http::detail {

bool breaks_body(CURLcode code)
{
    switch (code) {
    case CURLE_PARTIAL_FILE:
    case CURLE_RECV_ERROR:  // also a malformed chunk of the chunked coding
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_HTTP2:
    case CURLE_HTTP2_STREAM:
        return true;
    default:
        return false;
    }
}

tessivar::ErrorKind body_break_kind(CURLcode code)
{
    return code == CURLE_OPERATION_TIMEDOUT ? tessivar::ErrorKind::too_slow : tessivar::ErrorKind::body_cut_off;
}

bool stalled_quickly(std::chrono::steady_clock::duration lasted, const SpeedRule& rule)
{
    return lasted <= 2 * rule.window;
}

tessivar::ErrorKind request_cause(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
        return tessivar::ErrorKind::no_connection;
    case CURLE_OPERATION_TIMEDOUT:
        return tessivar::ErrorKind::timed_out;
    default:
        return tessivar::ErrorKind::request_failed;
    }
}

std::string body_break_text(CURL* handle, CURLcode code, const std::string& reason)
{
    curl_off_t received = 0;
    curl_off_t expected = -1;
    const char* address = nullptr;
    curl_easy_getinfo(handle, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &address);
    std::string text(texts::body_broken);
    if (code == CURLE_PARTIAL_FILE && expected >= 0)
        text += "response ended after " + std::to_string(received) + " bytes, " + std::to_string(expected) +
                " expected";
    else
        text += reason;
    return text + " (" + (address ? address : "") + ")";
}

bool is_passing_status(long status)
{
    return status == 429 || status == 502 || status == 503 || status == 504;
}

bool is_passing_failure(CURLcode code)
{
    switch (code) {
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_OPERATION_TIMEDOUT:
        return true;
    default:
        return false;
    }
}

std::string status_reason(long status) { return std::string(texts::status_reason) + std::to_string(status); }

std::string failure_reason(CURLcode code, bool body_broke)
{
    if (body_broke)
        return std::string(texts::body_broke_reason);
    return std::string(request_cause(code) == tessivar::ErrorKind::timed_out ? texts::timed_out_reason
                                                                             : texts::no_connection_reason);
}

}  // namespace morlain::http::detail
