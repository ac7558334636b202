#pragma once
// The fixed texts this unit sends and puts into its error messages.

#include <array>
#include <string_view>
#include <utility>

namespace morlain::http::texts {

inline constexpr const char* user_agent = "Parvendo/0.1";
inline constexpr const char* allowed_protocols = "http,https";

inline constexpr std::string_view body_broken = "Connection broken: ";
inline constexpr std::string_view client_error = " Client Error";
inline constexpr std::string_view server_error = " Server Error";
inline constexpr std::string_view for_url = " for url: ";
// A page that did not answer 200: "HTTP 404：<url>".
inline constexpr std::string_view page_status_start = "HTTP ";
inline constexpr std::string_view page_status_separator = "：";

// A retry's diagnostic line: "重試 2/3：GET <url>：HTTP 503，等待 1.0 秒" (the attempt about to be
// made, of how many at most; the request; why it is made again; the wait before it).
inline constexpr std::string_view retry_start = "重試 ";
inline constexpr std::string_view retry_of = "/";
inline constexpr std::string_view retry_separator = "：";
inline constexpr std::string_view retry_wait = "，等待 ";
inline constexpr std::string_view retry_seconds = " 秒";
// Why a request is made again.
inline constexpr std::string_view status_reason = "HTTP ";
inline constexpr std::string_view no_connection_reason = "連線失敗";
inline constexpr std::string_view timed_out_reason = "連線逾時";
inline constexpr std::string_view body_broke_reason = "內容中斷";

// Reason phrases of the error statuses (RFC 9110 and the registered extensions), for the status error's text.
inline constexpr std::array<std::pair<long, std::string_view>, 40> reason_phrases{{
    {400, "Bad Request"},
    {401, "Unauthorized"},
    {402, "Payment Required"},
    {403, "Forbidden"},
    {404, "Not Found"},
    {405, "Method Not Allowed"},
    {406, "Not Acceptable"},
    {407, "Proxy Authentication Required"},
    {408, "Request Timeout"},
    {409, "Conflict"},
    {410, "Gone"},
    {411, "Length Required"},
    {412, "Precondition Failed"},
    {413, "Content Too Large"},
    {414, "URI Too Long"},
    {415, "Unsupported Media Type"},
    {416, "Range Not Satisfiable"},
    {417, "Expectation Failed"},
    {418, "I'm a teapot"},
    {421, "Misdirected Request"},
    {422, "Unprocessable Content"},
    {423, "Locked"},
    {424, "Failed Dependency"},
    {425, "Too Early"},
    {426, "Upgrade Required"},
    {428, "Precondition Required"},
    {429, "Too Many Requests"},
    {431, "Request Header Fields Too Large"},
    {451, "Unavailable For Legal Reasons"},
    {500, "Internal Server Error"},
    {501, "Not Implemented"},
    {502, "Bad Gateway"},
    {503, "Service Unavailable"},
    {504, "Gateway Timeout"},
    {505, "HTTP Version Not Supported"},
    {506, "Variant Also Negotiates"},
    {507, "Insufficient Storage"},
    {508, "Loop Detected"},
    {510, "Not Extended"},
    {511, "Network Authentication Required"},
}};

}  // namespace morlain::http::texts
