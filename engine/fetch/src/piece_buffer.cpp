/*
 * Regroups incoming bytes into equal pieces for the sink, keeping an incomplete piece until more
 * bytes or a flush arrive.
 */
#include "piece_buffer.hpp"

#include <algorithm>
#include <stdexcept>

namespace morlain::http::detail {

PieceBuffer::PieceBuffer(const Sink* sink, std::size_t piece_size) : sink_(sink), piece_size_(piece_size)
{
    if (sink_ && piece_size_ == 0)
        throw std::invalid_argument("a streamed body needs a piece size above 0");
}

void PieceBuffer::feed(std::string_view bytes)
{
    if (!sink_)
        return;
    while (!bytes.empty()) {
        // With nothing pending, whole pieces go straight from the input without being copied.
        if (pending_.empty() && bytes.size() >= piece_size_) {
            hand_on(bytes.substr(0, piece_size_));
            bytes.remove_prefix(piece_size_);
            continue;
        }
        const std::size_t taken = std::min(bytes.size(), piece_size_ - pending_.size());
        pending_.append(bytes.substr(0, taken));
        bytes.remove_prefix(taken);
        if (pending_.size() == piece_size_) {
            hand_on(pending_);
            pending_.clear();
        }
    }
}

void PieceBuffer::flush()
{
    if (!sink_ || pending_.empty())
        return;
    std::string last;
    // Emptied before the sink runs, so a sink that throws does not leave the remainder to be
    // flushed twice.
    last.swap(pending_);
    hand_on(last);
}

void PieceBuffer::hand_on(std::string_view piece)
{
    // Set before the call, so a piece counts even if the sink throws.
    handed_on_ = true;
    (*sink_)(piece);
}

}  // namespace morlain::http::detail
