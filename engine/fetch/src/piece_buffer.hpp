#pragma once
// Cuts a byte stream into pieces of one fixed size for a sink.

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/fetch/session.hpp"

namespace morlain::http::detail {

// Holds at most one piece: every full piece goes to the sink as soon as it is complete.
class PieceBuffer {
public:
    // Pieces of `piece_size` bytes for `sink`; a null sink takes nothing.
    PieceBuffer(const Sink* sink, std::size_t piece_size);
    // Adds bytes, handing on every piece they complete.
    void feed(std::string_view bytes);
    // Hands on the shorter remainder, if any.
    void flush();
    // Whether the sink has had a piece.
    bool handed_on() const noexcept { return handed_on_; }

private:
    void hand_on(std::string_view piece);

    const Sink* sink_;
    std::size_t piece_size_;
    std::string pending_;
    bool handed_on_ = false;
};

}  // namespace morlain::http::detail
