/*
 * Checks how get_streamed hands a body to a sink: in which pieces, when it stops, and what reaches
 * the caller. The headers check, if given, runs on the final headers before the sink sees a byte,
 * and the sink then gets the decoded body piece by piece while Response::body stays empty. An
 * exception from either callback ends the transfer and comes out of get_streamed. Sinks here
 * gather sizes, text or counts, which are compared once the call has ended.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include <support/gzip.hpp>

#include "loopback.hpp"
#include "engine/fetch/errors.hpp"
#include "engine/fetch/session.hpp"

using morlain::http::Limits;
using morlain::http::RequestError;
using morlain::http::Response;
using morlain::http::Session;

namespace {

// Repeats the alphabet, so lost or swapped pieces show in a comparison. One piece of 8192 bytes is
// 315 alphabets and 2 letters, so leaving one out shifts all that follows by two letters.
std::string numbered_bytes(std::size_t size)
{
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>('a' + i % 26);
    return bytes;
}

}  // namespace

class HttpStreaming : public Loopback {};

TEST_F(HttpStreaming, BodyComesInPiecesOfTheRequestedSizeTheLastShorter)
{
    // 16,484 bytes, chosen to give two full pieces and a rest of 100. The server's writes of 3000
    // do not divide 8192, so a client that passed on what it read would fail the size check.
    const std::string pdf = numbered_bytes(8192 + 8192 + 100);
    // The server writes pieces of another size, so the pieces must be put together by the client.
    server.on("GET", "/pdf/TWBN-I123456.pdf", {.body = pdf, .content_type = "application/pdf", .piece_size = 3000});
    server.on("GET", "/manual", {.redirect_to = "/pdf/TWBN-I123456.pdf"});
    std::vector<std::size_t> sizes;
    std::string joined;

    const Response response = Session(connections).get_streamed(url("/manual"), [&](std::string_view piece) {
        sizes.push_back(piece.size());
        joined += piece;
    });

    EXPECT_EQ(sizes, (std::vector<std::size_t>{8192, 8192, 100}));
    EXPECT_EQ(joined, pdf);
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.final_url, url("/pdf/TWBN-I123456.pdf"));
    EXPECT_EQ(response.content_type, "application/pdf");
    EXPECT_EQ(response.body, "");
}

TEST_F(HttpStreaming, AHeadersCheckThatThrowsStopsTheTransferBeforeAnyPiece)
{
    server.on("GET", "/missing.pdf", {.status = 404, .body = "<html>no such file</html>"});
    int pieces = 0;
    long status_seen = 0;

    EXPECT_THROW(Session(connections).get_streamed(
                     url("/missing.pdf"), [&](std::string_view) { ++pieces; },
                     [&](const Response& headers) {
                         // Stored before the throwing call, so the test can tell that the check
                         // ran and saw the 404, not that something else threw.
                         status_seen = headers.status;
                         morlain::http::throw_on_error_status(headers);
                     }),
                 morlain::http::HttpStatusError);
    EXPECT_EQ(status_seen, 404);
    EXPECT_EQ(pieces, 0);
}

// The sink is not called with an empty piece, so a caller that opens its file on the first piece
// opens none for an empty body.
TEST_F(HttpStreaming, AnEmptyBodyGivesNoPiece)
{
    server.on("GET", "/empty", {});
    int pieces = 0;

    Session(connections).get_streamed(url("/empty"), [&](std::string_view) { ++pieces; });

    EXPECT_EQ(pieces, 0);
}

// The sink's own exception type must arrive, not one wrapped by the client. 100,000 bytes make 13
// pieces, so a throw at the second leaves most of the body unread, and the later request shows
// that the session still works.
TEST_F(HttpStreaming, WhatTheSinkThrowsStopsTheTransferAndIsPassedOn)
{
    server.on("GET", "/pdf", {.body = numbered_bytes(100'000)});
    server.on("GET", "/after", {.body = "after"});
    Session session(connections);
    int pieces = 0;

    EXPECT_THROW(session.get_streamed(url("/pdf"),
                                      [&](std::string_view) {
                                          if (++pieces == 2)
                                              throw std::length_error("disk full");
                                      }),
                 std::length_error);
    EXPECT_EQ(pieces, 2);
    EXPECT_EQ(session.get(url("/after")).body, "after");
}

// A named type for the table's rows: one oversized reply and the label that a failure shows.
struct OverTheCap {
    const char* row;
    fixture::Reply reply;
};

TEST_F(HttpStreaming, AStreamedBodyPastItsDecodedCapIsARequestErrorAndNoByteBeyondIsHandedOn)
{
    const Limits limits{.streamed_cap = 64 * 1024};
    const std::string inflates_to_16_mib = support::gzip(std::string(16 * 1024 * 1024, '\0'));
    // Makes sure that the gzip row tests what it claims: the compressed body alone fits under the
    // cap, so only counting decoded bytes can refuse it.
    ASSERT_LT(inflates_to_16_mib.size(), limits.streamed_cap);
    // Against the cap of 65,536 bytes these send 1 MiB in one body, 4 MiB as 256 chunks of 16 KiB,
    // and 16 MiB once unpacked. A chunked body has no length in its headers, so there the excess
    // shows only as the bytes arrive.
    const OverTheCap replies[] = {
        {"announced", {.body = numbered_bytes(1024 * 1024)}},
        {"chunked on and on", {.chunks = std::vector<std::string>(256, numbered_bytes(16 * 1024))}},
        {"gzip that inflates past the cap",
         {.body = inflates_to_16_mib, .headers = {{"Content-Encoding", "gzip"}}}},
    };
    for (const OverTheCap& over : replies) {
        SCOPED_TRACE(over.row);
        server.on("GET", "/endless.pdf", over.reply);
        std::size_t handed_on = 0;
        try {
            Session(connections, limits).get_streamed(url("/endless.pdf"),
                                                      [&](std::string_view piece) { handed_on += piece.size(); });
            ADD_FAILURE() << "no RequestError";
        } catch (const RequestError& error) {
            EXPECT_EQ(error.kind(), tessivar::ErrorKind::stream_too_large);
            EXPECT_EQ(std::string(error.what()),
                      "GET " + url("/endless.pdf") + " failed: the body exceeds the cap of 65536 bytes");
        }
        // An upper bound, not an exact count: pieces under the cap may have reached the sink
        // before the error, so a caller must be ready to drop a partial body.
        EXPECT_LE(handed_on, limits.streamed_cap);
    }
}

// The cap is inclusive for streamed bodies too. 20,000 bytes also end in a short piece, 2 × 8192 +
// 3616, which must still be delivered at the limit.
TEST_F(HttpStreaming, AStreamedBodyOfExactlyTheCapArrivesWhole)
{
    const Limits limits{.streamed_cap = 20'000};
    server.on("GET", "/fits.pdf", {.body = numbered_bytes(20'000)});
    std::string joined;

    Session(connections, limits).get_streamed(url("/fits.pdf"), [&](std::string_view piece) { joined += piece; });

    EXPECT_EQ(joined, numbered_bytes(20'000));
}

