#pragma once
// Runs the real `parvendo` executable as a user at a terminal would.

#include <support/temp_dir.hpp>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <string>

namespace launcher_test {

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

inline std::string slurp(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// `parvendo <arguments>` with `root` as its install root and `origin` as GPSS.
inline Outcome run_parvendo(const std::filesystem::path& root, const std::string& arguments,
                            const std::string& origin = "http://127.0.0.1:9")
{
    const auto out = root / "stdout.txt";
    const auto err = root / "stderr.txt";
    const std::string command = "PARVENDO_HOME='" + root.string() + "' PARVENDO_GPSS_ORIGIN='" + origin + "' '" +
                                PARVENDO_EXECUTABLE + "' " + arguments + " >'" + out.string() + "' 2>'" +
                                err.string() + "' </dev/null";
    const int raw = std::system(command.c_str());
    Outcome outcome;
    outcome.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    outcome.out = slurp(out);
    outcome.err = slurp(err);
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return outcome;
}

}  // namespace launcher_test
