/*
 * Tests the fixture server itself by sending it requests through a real Session and comparing
 * replies and its request log with what was registered. It must match targets exactly, play reply
 * sequences in order, and keep a connection open between requests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loopback.hpp"
#include "engine/fetch/session.hpp"

using morlain::http::Session;

// The fixture server's own promises, which the engine and window suites build on.
class FixtureServer : public Loopback {};

TEST_F(FixtureServer, RoutesMatchTheRawTargetAndAnswerInTurn)
{
    server.patent_page("TWI123456B", {.body = "page"});
    // Each request takes the next reply and the last one repeats, so three GETs see 500, "ready",
    // "ready".
    server.on_sequence("GET", "/busy", {{.status = 500}, {.status = 200, .body = "ready"}});
    Session session(connections);

    EXPECT_EQ(session.get(url("/gpss2/gpsskmc/gpssbkm?!!FRURLTWI123456B")).body, "page");
    // Targets are case-sensitive, so the lower-case number finds no route.
    EXPECT_EQ(session.get(url("/gpss2/gpsskmc/gpssbkm?!!FRURLtwi123456b")).status, 404);
    EXPECT_EQ(session.get(url("/busy")).status, 500);
    EXPECT_EQ(session.get(url("/busy")).body, "ready");
    EXPECT_EQ(session.get(url("/busy")).body, "ready");
    // A page registered for GET also answers HEAD, and the log keeps the method that was sent.
    EXPECT_EQ(session.head(url("/gpss2/gpsskmc/gpssbkm?!!FRURLTWI123456B")).status, 200);
    // The exact list also shows that the session handed back the 500 without retrying, since a
    // retry would add a line.
    EXPECT_EQ(server.requests(), (std::vector<std::string>{
                                     "GET " + fixture::GpssServer::patent_page_target("TWI123456B"),
                                     "GET /gpss2/gpsskmc/gpssbkm?!!FRURLtwi123456b",
                                     "GET /busy",
                                     "GET /busy",
                                     "GET /busy",
                                     "HEAD /gpss2/gpsskmc/gpssbkm?!!FRURLTWI123456B",
                                 }));
}

TEST_F(FixtureServer, AConnectionStaysOpenForEveryRequestAClientSendsOverIt)
{
    server.on("GET", "/again", {.body = "again"});
    Session session(connections);

    for (int i = 0; i < 8; ++i)
        ASSERT_EQ(session.get(url("/again")).body, "again");

    EXPECT_EQ(server.requests().size(), 8u);
    EXPECT_EQ(server.connections_used(), 1u);
    EXPECT_GT(server.received().front().remote_port, 0);
}
