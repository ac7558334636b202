#include <engine/job/patent_failure.hpp>

#include <engine/fetch/errors.hpp>
#include <engine/extract/html/document.hpp>
#include <engine/job/patent_page.hpp>
#include <engine/store/safe_names.hpp>

namespace morlain {
namespace {

constexpr long status_not_found = 404;

channel::FailureKind kind_of_request(const http::RequestError& error)
{
    switch (error.cause()) {
    case http::RequestError::Cause::no_connection: return channel::FailureKind::unreachable;
    case http::RequestError::Cause::timed_out: return channel::FailureKind::timeout;
    case http::RequestError::Cause::other: return channel::FailureKind::other;
    }
    return channel::FailureKind::other;
}

}  // namespace

channel::PatentFailure patent_failure(const std::string& PAPN, const std::exception& error)
{
    channel::PatentFailure failure{.number = PAPN, .kind = channel::FailureKind::other, .text = error.what()};
    if (const auto* page = dynamic_cast<const PageStatusError*>(&error)) {
        failure.http_status = page->status();
        failure.attempts = page->attempts();
        failure.kind = page->status() == status_not_found ? channel::FailureKind::not_found
                                                          : channel::FailureKind::http_status;
    } else if (const auto* status = dynamic_cast<const http::HttpStatusError*>(&error)) {
        failure.http_status = status->status();
        failure.kind = channel::FailureKind::http_status;
        failure.attempts = status->attempts();
    } else if (const auto* request = dynamic_cast<const http::RequestError*>(&error)) {
        failure.kind = kind_of_request(*request);
        failure.attempts = request->attempts();
    } else if (const auto* body = dynamic_cast<const http::BodyReadError*>(&error)) {
        failure.kind = channel::FailureKind::cut_off;
        failure.attempts = body->attempts();
    } else if (dynamic_cast<const UnsafeNameError*>(&error)) {
        failure.kind = channel::FailureKind::unsafe_number;
    } else if (dynamic_cast<const html::UnsafePageError*>(&error)) {
        failure.kind = channel::FailureKind::unsafe_page;
    }
    return failure;
}

}  // namespace morlain
