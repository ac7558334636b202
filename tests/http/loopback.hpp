#pragma once
// A fixture GPSS server per test, and addresses on it.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fixture/gpss_server.hpp"

class Loopback : public ::testing::Test {
protected:
    std::string url(std::string_view target) const { return server.origin() + std::string(target); }

    fixture::GpssServer server;
};
