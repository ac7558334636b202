#pragma once
// A fixture GPSS server per test, addresses on it, and a connection pool for the test's requests.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <string_view>

#include "fixture/gpss_server.hpp"
#include "engine/fetch/connection_pool.hpp"
#include "engine/fetch/limits.hpp"

// A page address on a port where nothing listens any more, so that a connection to it is refused.
inline std::string refused_address()
{
    const fixture::GpssServer gone;
    return gone.origin() + "/gpss2/gpsskmc/gpssbkm?!!FRURLTWI123456B";
}

// The layer's own limits and retries, with every retry's wait skipped.
inline const morlain::http::Limits without_waits{.retry = {.sleep = [](std::chrono::milliseconds) {}}};

class Loopback : public ::testing::Test {
protected:
    std::string url(std::string_view target) const { return server.origin() + std::string(target); }

    fixture::GpssServer server;
    // Made after the server, so the pooled connections are closed before the server stops.
    morlain::http::ConnectionPool connections;
};
