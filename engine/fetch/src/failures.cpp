/*
 * Sorts libcurl result codes and HTTP statuses into error kinds, retry decisions and message
 * texts. The same code can mean different things before and after the final headers: a time-out is
 * timed_out for the request but too_slow for the body. Callers therefore have to know which phase
 * failed before they choose between the request functions and the body ones.
 */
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
    // The limit itself still counts as quick: with a window of 30 seconds, an attempt that lasted
    // exactly 60 passes.
    return lasted <= 2 * rule.window;
}

tessivar::ErrorKind request_cause(CURLcode code, bool headers_in)
{
    // libcurl 7.88 fails a header line past its 100 KB cap as out of memory (later versions as
    // too large); no other allocation before the body is anywhere near as large.
    if (code == CURLE_OUT_OF_MEMORY && !headers_in)
        return tessivar::ErrorKind::headers_too_large;
#if LIBCURL_VERSION_NUM >= 0x080600
    if (code == CURLE_TOO_LARGE)
        return tessivar::ErrorKind::headers_too_large;
#endif
    // Codes are grouped by what kept the answer away; one not named, including an out-of-memory
    // failure after the headers, ends as request_failed.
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
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_TOO_MANY_REDIRECTS:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return tessivar::ErrorKind::protocol_fault;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_USE_SSL_FAILED:
        return tessivar::ErrorKind::tls_failed;
    default:
        return tessivar::ErrorKind::request_failed;
    }
}

std::string body_break_text(CURL* handle, CURLcode code, const std::string& reason)
{
    // These starting values stand if libcurl cannot supply an answer; -1 is also what it reports
    // for a length the server did not give.
    curl_off_t received = 0;
    curl_off_t expected = -1;
    const char* address = nullptr;
    curl_easy_getinfo(handle, CURLINFO_SIZE_DOWNLOAD_T, &received);
    curl_easy_getinfo(handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
    // The address string belongs to the handle, so it is copied into the text here, while the
    // handle still holds it.
    curl_easy_getinfo(handle, CURLINFO_EFFECTIVE_URL, &address);
    std::string text(texts::body_broken);
    // Byte counts are given only when the length was announced, as in "response ended after 500
    // bytes, 1200 expected"; otherwise the caller's reason stands in.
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
    // Narrower than the no_connection group of request_cause: a host name that does not resolve is
    // in that group, yet is not tried again.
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
    // Tested first because a time-out can also end a body, and the code alone would then give the
    // request's wording.
    if (body_broke)
        return std::string(texts::body_broke_reason);
    // Passing false for the headers is harmless: that flag only affects the out-of-memory code,
    // which is not a time-out either way. Every code but a time-out gets the no-connection
    // wording.
    return std::string(request_cause(code, false) == tessivar::ErrorKind::timed_out ? texts::timed_out_reason
                                                                             : texts::no_connection_reason);
}

}  // namespace morlain::http::detail
