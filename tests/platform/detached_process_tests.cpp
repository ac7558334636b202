// A detached program starts and goes its own way; one that cannot start is named with the reason.

#include <toolkit/platform/detached_process.hpp>

#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

namespace {

// What a writer puts into the pipe at `fifo`; "" when none opens it within a minute, so a program
// that never started fails the test instead of hanging it.
std::string first_words_through(const std::filesystem::path& fifo)
{
    const int descriptor = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (descriptor < 0)
        return "";
    std::string text;
    pollfd wait{descriptor, POLLIN, 0};
    while (::poll(&wait, 1, 60'000) > 0) {
        char buffer[64];
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EAGAIN)
            continue;
        if (got <= 0)
            break;  // the writer is done
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return text;
}

TEST(StartDetached, StartsTheProgramWithItsArgumentsAndReturns)
{
    support::TempDir folder;
    const std::filesystem::path fifo = folder / "說明";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    tessivar::start_detached("sh", {"-c", "printf '%s' \"$1\" > \"$2\"", "sh", "已開啟 C:\\tessivar", fifo.string()});
    EXPECT_EQ(first_words_through(fifo), "已開啟 C:\\tessivar");
}

TEST(StartDetached, AProgramThatCannotStartIsNamedWithTheReason)
{
    try {
        tessivar::start_detached("parvendo-no-such-program", {"/tmp"});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "系統無法啟動「parvendo-no-such-program」：No such file or directory");
    }
}

}  // namespace
