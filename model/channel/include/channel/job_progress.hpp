#pragma once
// Where a job is, as data: the engine puts one on "job_progress" when a patent
// starts and one when it has ended, so a reader can show "n of N" and the
// patent in hand without parsing progress texts.

#include <cstddef>
#include <string>

namespace channel {

struct JobProgress {
    std::size_t position = 0;  // the patent's place in the job's list, from 0
    std::size_t total = 0;     // numbers in the job's list
    std::string number{};      // the patent's publication number as listed, normalised
    bool finished = false;     // false when the patent starts, true when it has ended (through or failed)

    bool operator==(const JobProgress&) const = default;
};

}  // namespace channel
