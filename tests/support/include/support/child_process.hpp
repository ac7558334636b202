#pragma once
// Running a piece of a test in a forked child process, so that a crash or a
// runaway allocation fails that test rather than the whole suite, and the
// child's peak memory can be asserted on; on Windows, in the test's own process.

#include <functional>
#include <string>

namespace support {

struct ChildOutcome {
    bool exited = false;      // returned normally rather than killed by a signal
    int exit_code = 0;        // 0 when `work` returned, 1 when it threw
    int signal = 0;           // the signal that ended it, when not `exited`
    std::string output;       // what `work` returned, or the text of what it threw
    long peak_rss_kib = 0;    // the child's largest resident set (on Windows, working set)

    // "exited with 0", "killed by signal 11 (Segmentation fault)": for failure messages.
    std::string describe() const;
};

// Runs `work` in a child process made by fork and waits for it to end. Windows has no fork: there
// `work` runs in this process, so a crash ends the program rather than the test (ctest runs each
// test in a process of its own), and the peak is this process's so far, which also counts the
// test's steps before `work` and, outside ctest, the tests that ran before it.
ChildOutcome run_in_child(const std::function<std::string()>& work);

}  // namespace support
