// Diagnostic lines captured on one thread while other threads print theirs, and a sink that takes
// a thread's lines besides the standard output.

#include <engine/core/diagnostics.hpp>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

// The worker's lines were written first but come out after "main", because its capture held them
// until they were printed.
TEST(DiagnosticCapture, HoldsItsThreadsLinesUntilTheyArePrinted)
{
    testing::internal::CaptureStdout();
    std::string held;
    std::thread worker([&] {
        morlain::DiagnosticCapture capture;
        morlain::diagnostic("worker 1");
        {
            // Captures nest: the inner one takes its own line alone, and the outer one goes on
            // afterwards, so `held` has both worker lines without "inner".
            morlain::DiagnosticCapture inner;
            morlain::diagnostic("inner");
            EXPECT_EQ(inner.take(), "inner\n");
        }
        morlain::diagnostic("worker 2");
        held = capture.take();
    });
    // The join has to come before `held` is read, as the worker writes it.
    worker.join();
    morlain::diagnostic("main");
    morlain::print_diagnostics(held);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "main\nworker 1\nworker 2\n");
}

}  // namespace

namespace {

// Every piece of lines a sink takes, in order.
class Collected final : public morlain::DiagnosticSink {
public:
    // Copied into a string, since the view need not stay valid after the call.
    void take_lines(std::string_view lines) override { pieces.emplace_back(lines); }
    std::vector<std::string> pieces;
};

TEST(DiagnosticSink, TakesWhatItsThreadPrintsCapturedLinesIncludedWhenTheyArePrinted)
{
    testing::internal::CaptureStdout();
    Collected sink;
    std::string held;
    {
        const morlain::DiagnosticSinkAttachment attached(sink);
        std::thread fetcher([&] {
            morlain::DiagnosticCapture capture;
            morlain::diagnostic("fetched 1");
            morlain::diagnostic("fetched 2");
            held = capture.take();
        });
        fetcher.join();
        EXPECT_TRUE(sink.pieces.empty()) << "another thread's lines, held by its capture";
        morlain::diagnostic("job");
        morlain::print_diagnostics(held);
    }
    morlain::diagnostic("after");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "job\nfetched 1\nfetched 2\nafter\n");
    // The sink gets each print as one piece without its final newline. "after" is missing because
    // the attachment ended with its block.
    EXPECT_EQ(sink.pieces, (std::vector<std::string>{"job", "fetched 1\nfetched 2"}));
}

}  // namespace
