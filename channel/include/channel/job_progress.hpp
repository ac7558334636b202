#pragma once
// Where a job is, as data: the engine puts one on "job_progress" when a patent
// starts and one when it has ended, so a reader can show "n of N" and the
// patent in hand without parsing progress texts.
//
// What a reader may rely on, with patents fetched one at a time or several at once:
// - A job's items come in list order and pair up: the patent at position 0 starting,
//   it ended, the patent at 1 starting, it ended, and so on; never two patents
//   started and not ended. So the latest ended position + 1 patents are done, in list order.
// - Several at once, a patent "starts" when its turn to go into the report has come; its
//   fetching may have begun earlier, beside the others'.
// - A patent's started item comes before any of its progress messages on "get_receipt",
//   its ended item after all of them (success or failure alike).
// - A stopped job ends with the patent in hand: the patents it never began get no item,
//   so the last ended position is then below total - 1.
// - Every item of a job comes before its outcome on "job_result" and its completion marker;
//   a job that never reached its list (no template, an unreadable list) puts none.

#include <cstddef>
#include <cstdint>
#include <string>

namespace channel {

struct JobProgress {
    std::size_t position = 0;  // the patent's place in the job's list, from 0
    std::size_t total = 0;     // numbers in the job's list
    std::string number{};      // the patent's publication number as listed, normalised
    bool finished = false;     // false when the patent starts, true when it has ended (through or failed)
    std::int64_t job_id = 0;   // the job's identity from its start data ("檢索編號"), 0 when it had none

    bool operator==(const JobProgress&) const = default;
};

}  // namespace channel
