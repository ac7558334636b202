/*
 * Runs a program through the shell with its settings passed as environment variables, and returns
 * its exit status and both output streams, which go through files in the root that are removed
 * after reading.
 */
#include <support/parvendo_process.hpp>

#include <support/files.hpp>

#include <sys/wait.h>

#include <cstdlib>

namespace support {

ParvendoOutcome run_parvendo(const std::filesystem::path& executable, const std::filesystem::path& root,
                             const std::string& arguments, const std::string& origin, const std::string& environment)
{
    const auto out = root / "stdout.txt";
    const auto err = root / "stderr.txt";
    // The arguments and the extra environment go in unquoted, so each can hold several shell
    // words.
    const std::string command = "PARVENDO_HOME='" + root.string() + "' PARVENDO_GPSS_ORIGIN='" + origin + "' " +
                                environment + " '" + executable.string() + "' " + arguments + " >'" + out.string() +
                                "' 2>'" + err.string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    ParvendoOutcome outcome;
    // WEXITSTATUS means something only after a normal exit, so any other ending gives -1.
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = read_file(out);
    outcome.err = read_file(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

}  // namespace support
