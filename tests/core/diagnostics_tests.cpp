// Diagnostic lines captured on one thread while other threads print theirs.

#include <engine/core/diagnostics.hpp>

#include <gtest/gtest.h>

#include <thread>

namespace {

TEST(DiagnosticCapture, HoldsItsThreadsLinesUntilTheyArePrinted)
{
    testing::internal::CaptureStdout();
    std::string held;
    std::thread worker([&] {
        morlain::DiagnosticCapture capture;
        morlain::diagnostic("worker 1");
        {
            morlain::DiagnosticCapture inner;
            morlain::diagnostic("inner");
            EXPECT_EQ(inner.take(), "inner\n");
        }
        morlain::diagnostic("worker 2");
        held = capture.take();
    });
    worker.join();
    morlain::diagnostic("main");
    morlain::print_diagnostics(held);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "main\nworker 1\nworker 2\n");
}

}  // namespace
