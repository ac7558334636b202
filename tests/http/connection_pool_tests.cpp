/*
 * Counts the connections the fixture server sees to show what a ConnectionPool shares and what it
 * keeps apart. Sessions and one-off GETs on one pool reuse its connection, and a second pool opens
 * its own. Cookies belong to the session, so they must not travel with the shared connection.
 */
#include <gtest/gtest.h>

#include <string>

#include "loopback.hpp"
#include "engine/fetch/connection_pool.hpp"
#include "engine/fetch/session.hpp"

using morlain::http::ConnectionPool;
using morlain::http::get_once;
using morlain::http::Session;

class HttpConnectionPool : public Loopback {};

TEST_F(HttpConnectionPool, SessionsAndOneOffGetsOfOnePoolGoOverOneConnection)
{
    server.on("GET", "/page", {.body = "page"});
    server.on("GET", "/drawing.png", {.body = "png", .content_type = "image/png"});

    // Each round makes a new Session and sends four requests, 12 in all. The connection has to
    // outlive the session that used it for the count to stay at one.
    for (int patent = 0; patent < 3; ++patent) {
        Session session(connections);
        session.get(url("/page"));
        get_once(connections, url("/drawing.png"));
        session.head(url("/page"));
        session.get_streamed(url("/page"), [](std::string_view) {});
    }

    EXPECT_EQ(server.requests().size(), 12u);
    EXPECT_EQ(server.connections_used(), 1u);
}

TEST_F(HttpConnectionPool, AnotherPoolHasConnectionsOfItsOwn)
{
    server.on("GET", "/page", {.body = "page"});
    ConnectionPool other;

    Session(connections).get(url("/page"));
    Session(other).get(url("/page"));
    // Going back to the first pool must find its connection still open; otherwise the count would
    // be 3.
    Session(connections).get(url("/page"));

    EXPECT_EQ(server.connections_used(), 2u);
}

TEST_F(HttpConnectionPool, ASessionsCookiesNeverGoWithTheRequestsOfAnotherSessionOnTheSamePool)
{
    server.on("GET", "/login/a", {.headers = {{"Set-Cookie", "JSESSIONID=a; Path=/"}}});
    server.on("GET", "/login/b", {.headers = {{"Set-Cookie", "JSESSIONID=b; Path=/"}}});
    server.on("GET", "/page", {.body = "page"});
    Session a(connections);
    Session b(connections);
    Session none(connections);

    a.get(url("/login/a"));
    b.get(url("/login/b"));
    for (Session* session : {&a, &b, &none})
        session->get(url("/page"));
    get_once(connections, url("/page"));

    const auto received = server.received();
    // Requests are listed in order of arrival: 0 and 1 are the logins, 2 to 4 the loop, 5 the
    // one-off. The assertion stops the test before a short list is indexed past its end.
    ASSERT_EQ(received.size(), 6u);
    EXPECT_EQ(received[2].header("Cookie"), "JSESSIONID=a");
    EXPECT_EQ(received[3].header("Cookie"), "JSESSIONID=b");
    EXPECT_EQ(received[4].header("Cookie"), "") << "a session that was set no cookie sends none";
    EXPECT_EQ(received[5].header("Cookie"), "") << "a one-off GET sends none";
    EXPECT_EQ(server.connections_used(), 1u);
}
