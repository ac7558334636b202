#pragma once
// The patents that failed in a row, in list order, because GPSS could not be reached at all (no
// connection, not an error status): after `unreachable_limit` of them the job asks GPSS nothing
// more, so a job without a network ends in seconds rather than trying every patent in turn.
// One thread notes the patents as they end; any thread may ask whether the job has given up.

#include <atomic>
#include <cstddef>

namespace morlain {

inline constexpr std::size_t unreachable_limit = 3;

class UnreachableStreak {
public:
    // Notes how the patent next in list order ended: failed as unreachable, or otherwise.
    void note(bool unreachable)
    {
        length_ = unreachable ? length_ + 1 : 0;
        if (length_ >= unreachable_limit)
            given_up_ = true;
    }

    // Whether `unreachable_limit` patents in a row have failed as unreachable; once true, stays true.
    bool given_up() const { return given_up_; }

private:
    std::size_t length_ = 0;
    std::atomic<bool> given_up_ = false;
};

}  // namespace morlain
