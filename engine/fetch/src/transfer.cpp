#include "transfer.hpp"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string_view>

#include "failures.hpp"
#include "final_headers.hpp"
#include "engine/fetch/errors.hpp"
#include "engine/fetch/url.hpp"
#include "piece_buffer.hpp"
#include "texts.hpp"

namespace morlain::http::detail {

namespace {

// State shared with curl's callbacks during one perform.
struct Exchange {
    CURL* handle;
    const Transfer& transfer;
    const Limits& limits;
    AttemptNumber attempt;
    std::string body{};
    std::size_t streamed_bytes = 0;
    std::size_t header_bytes = 0;
    PieceBuffer pieces;
    // Once complete, a break-off is a body-read failure, not a failed request.
    FinalHeaders final_headers;
    bool stopped_after_headers = false;
    long passing_status = 0;  // the final status that stopped the attempt for another one
    std::exception_ptr callback_failure{};
};

std::string info_text(CURL* handle, CURLINFO info)
{
    const char* value = nullptr;
    curl_easy_getinfo(handle, info, &value);
    return value ? value : "";
}

Response response_so_far(CURL* handle, AttemptNumber attempt)
{
    Response response;
    response.attempts = attempt.number;
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &response.status);
    response.final_url = info_text(handle, CURLINFO_EFFECTIVE_URL);
    response.content_type = info_text(handle, CURLINFO_CONTENT_TYPE);
    return response;
}

// The wait the answer's Retry-After asks for, in seconds or as a date; libcurl 7.88 gives a date
// already past as a negative wait.
std::chrono::seconds asked_wait(CURL* handle)
{
    curl_off_t seconds = 0;
    curl_easy_getinfo(handle, CURLINFO_RETRY_AFTER, &seconds);
    return std::chrono::seconds(std::max<curl_off_t>(seconds, 0));
}

std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& exchange = *static_cast<Exchange*>(user);
    const std::string_view line(data, size * count);
    exchange.header_bytes += line.size();
    if (exchange.header_bytes > max_header_bytes) {
        exchange.callback_failure = std::make_exception_ptr(
            RequestError(method_of(exchange.transfer) + exchange.transfer.url + " failed: the headers exceed the cap of " +
                             std::to_string(max_header_bytes) + " bytes",
                         tessivar::ErrorKind::headers_too_large, exchange.attempt.number));
        return 0;
    }
    const bool was_complete = exchange.final_headers.complete();
    exchange.final_headers.take(line);
    if (was_complete || !exchange.final_headers.complete())
        return size * count;
    const Response headers = response_so_far(exchange.handle, exchange.attempt);
    // Another attempt comes: neither the check nor the sink may see this answer.
    if (!exchange.attempt.last && is_passing_status(headers.status)) {
        exchange.passing_status = headers.status;
        return 0;
    }
    if (exchange.transfer.check) {
        try {
            (*exchange.transfer.check)(headers);
        } catch (...) {
            exchange.callback_failure = std::current_exception();
            return 0;
        }
    }
    // Stopping here, not at the first body byte, spares waiting for a body that may come late or never.
    if (exchange.transfer.body == BodyUse::headers_only) {
        exchange.stopped_after_headers = true;
        return 0;
    }
    return size * count;
}

// Throws an error of `kind` when `more` bytes on top of the `held` ones would pass `cap`.
void check_cap(const Exchange& exchange, std::size_t held, std::size_t more, std::size_t cap, tessivar::ErrorKind kind)
{
    if (more > cap - held)
        throw RequestError("GET " + exchange.transfer.url + " failed: the body exceeds the cap of " +
                               std::to_string(cap) + " bytes",
                           kind, exchange.attempt.number);
}

// curl hands over only the final response's body, already decoded; bodies of followed redirects are skipped.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& exchange = *static_cast<Exchange*>(user);
    const std::string_view bytes(data, size * count);
    try {
        switch (exchange.transfer.body) {
        case BodyUse::whole:
            check_cap(exchange, exchange.body.size(), bytes.size(), exchange.limits.body_cap,
                      tessivar::ErrorKind::body_too_large);
            exchange.body.append(bytes);
            break;
        case BodyUse::streamed:
            check_cap(exchange, exchange.streamed_bytes, bytes.size(), exchange.limits.streamed_cap,
                      tessivar::ErrorKind::stream_too_large);
            exchange.streamed_bytes += bytes.size();
            exchange.pieces.feed(bytes);
            break;
        case BodyUse::headers_only:  // stopped in on_header before any body byte
        case BodyUse::none:
            break;
        }
    } catch (...) {
        // An exception must not cross libcurl's C frames; it is rethrown once perform returns.
        exchange.callback_failure = std::current_exception();
        return 0;
    }
    return bytes.size();
}

// The low-speed rule and the total time of the transfer: a streamed body's own, else the others'.
SpeedRule speed_rule(const Transfer& transfer, const Limits& limits)
{
    if (transfer.body == BodyUse::streamed)
        return {.bytes_per_second = limits.streamed_low_speed_bytes,
                .window = limits.streamed_low_speed_time,
                .total_time = limits.streamed_total_time};
    return {.bytes_per_second = limits.low_speed_bytes, .window = limits.low_speed_time, .total_time = limits.total_time};
}

// Sets every option a transfer depends on, so nothing carries over from the handle's previous transfer;
// the options that are the same for every transfer (TLS, proxy) were set when the handle was made.
// curl_easy_reset is not used between transfers: with the cookie engine on, each reset and
// re-enabling leaks a little memory inside libcurl 7.88.
void configure(EasyHandle& handle, const Transfer& transfer, const Limits& limits, Exchange& exchange)
{
    handle.set(CURLOPT_URL, escaped_url(transfer.url).c_str());
    handle.set(CURLOPT_NOSIGNAL, 1L);
    handle.set(CURLOPT_PROTOCOLS_STR, texts::allowed_protocols);
    handle.set(CURLOPT_REDIR_PROTOCOLS_STR, texts::allowed_protocols);
    handle.set(CURLOPT_USERAGENT, texts::user_agent);
    handle.set(CURLOPT_ACCEPT_ENCODING, "");
    handle.set(CURLOPT_CONNECTTIMEOUT, static_cast<long>(limits.connect.count()));
    const SpeedRule speed = speed_rule(transfer, limits);
    handle.set(CURLOPT_LOW_SPEED_LIMIT, speed.bytes_per_second);
    handle.set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(speed.window.count()));
    handle.set(CURLOPT_TIMEOUT_MS, static_cast<long>(speed.total_time.count()));
    handle.set(CURLOPT_FOLLOWLOCATION, transfer.follow_redirects ? 1L : 0L);
    handle.set(CURLOPT_MAXREDIRS, max_redirects);
    // A proxy's answer to CONNECT must not pass for the final response's headers.
    handle.set(CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
    if (transfer.body == BodyUse::none)
        handle.set(CURLOPT_NOBODY, 1L);
    else
        handle.set(CURLOPT_HTTPGET, 1L);  // also undoes an earlier NOBODY
    handle.set(CURLOPT_HEADERFUNCTION, &on_header);
    handle.set(CURLOPT_HEADERDATA, static_cast<void*>(&exchange));
    handle.set(CURLOPT_WRITEFUNCTION, &on_body);
    handle.set(CURLOPT_WRITEDATA, static_cast<void*>(&exchange));
}

}  // namespace

const char* method_of(const Transfer& transfer) { return transfer.body == BodyUse::none ? "HEAD " : "GET "; }

std::variant<Response, PassingFailure> attempt(EasyHandle& handle, const Transfer& transfer, const Limits& limits,
                                               AttemptNumber number)
{
    CURL* curl = handle.get();
    Exchange exchange{.handle = curl,
                      .transfer = transfer,
                      .limits = limits,
                      .attempt = number,
                      .pieces = PieceBuffer(transfer.sink, transfer.piece_size),
                      .final_headers = FinalHeaders(transfer.follow_redirects)};
    configure(handle, transfer, limits, exchange);
    handle.clear_error();

    const auto started = std::chrono::steady_clock::now();
    const CURLcode code = curl_easy_perform(curl);
    const auto lasted = std::chrono::steady_clock::now() - started;
    if (exchange.callback_failure)
        std::rethrow_exception(exchange.callback_failure);
    if (exchange.passing_status != 0)
        return PassingFailure{.reason = status_reason(exchange.passing_status), .asked_wait = asked_wait(curl)};
    const bool stopped_on_purpose = code == CURLE_WRITE_ERROR && exchange.stopped_after_headers;
    if (code != CURLE_OK && !stopped_on_purpose) {
        const bool headers_in = exchange.final_headers.complete();
        const bool body_broke = headers_in && breaks_body(code);
        const bool passing = (body_broke || (!headers_in && is_passing_failure(code))) &&
                             (code != CURLE_OPERATION_TIMEDOUT || stalled_quickly(lasted, speed_rule(transfer, limits)));
        const bool handed_on = exchange.pieces.handed_on();
        if (!number.last && passing && (!handed_on || transfer.restart))
            return PassingFailure{.reason = failure_reason(code, body_broke), .pieces_handed_on = handed_on};
        const std::string reason = handle.error_or(curl_easy_strerror(code));
        if (body_broke) {
            exchange.pieces.flush();
            throw BodyReadError(body_break_text(curl, code, reason), number.number, body_break_kind(code));
        }
        throw RequestError(method_of(transfer) + transfer.url + " failed: " + reason, request_cause(code, headers_in),
                           number.number);
    }
    exchange.pieces.flush();

    Response response = response_so_far(curl, number);
    response.body = std::move(exchange.body);
    return response;
}

}  // namespace morlain::http::detail
