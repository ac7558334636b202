#pragma once
// A fixture GPSS server per test, addresses on it, and a connection pool for the test's requests.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fixture/gpss_server.hpp"
#include "morlain/http/connection_pool.hpp"

class Loopback : public ::testing::Test {
protected:
    std::string url(std::string_view target) const { return server.origin() + std::string(target); }

    fixture::GpssServer server;
    // Made after the server, so the pooled connections are closed before the server stops.
    morlain::http::ConnectionPool connections;
};
