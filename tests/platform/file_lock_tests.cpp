// A file lock has one holder at a time, and the next takes it once the first lets go.

#include <toolkit/platform/file_lock.hpp>

#include <support/files.hpp>
#include <support/temp_dir.hpp>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <system_error>

namespace {

TEST(FileLock, OneHolderAtATimeAndTheNextOnceItLetsGo)
{
    support::TempDir folder;
    const std::filesystem::path file = folder / ".lock";
    {
        const std::optional<tessivar::FileLock> first = tessivar::FileLock::try_take(file);
        ASSERT_TRUE(first);
        EXPECT_FALSE(tessivar::FileLock::try_take(file));
    }
    EXPECT_TRUE(tessivar::FileLock::try_take(file));
    EXPECT_EQ(support::names_in(folder.path()), std::set<std::string>{".lock"});
}

TEST(FileLock, AHolderThatIsKilledLetsGo)
{
    support::TempDir folder;
    const std::filesystem::path file = folder / ".lock";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const auto held = tessivar::FileLock::try_take(file);
        const char taken = held ? 'y' : 'n';
        (void)!write(ready[1], &taken, 1);
        pause();
        _exit(0);
    }
    char taken = 0;
    ASSERT_EQ(read(ready[0], &taken, 1), 1);
    ASSERT_EQ(taken, 'y');
    EXPECT_FALSE(tessivar::FileLock::try_take(file));

    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    EXPECT_TRUE(tessivar::FileLock::try_take(file));
    close(ready[0]);
    close(ready[1]);
}

TEST(FileLock, AFileInAMissingFolderIsTheSystemsReason)
{
    support::TempDir folder;
    try {
        tessivar::FileLock::try_take(folder / "missing" / ".lock");
        ADD_FAILURE() << "no error";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
}

}  // namespace
