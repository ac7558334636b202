#pragma once
// The memory of one parse: every block the HTML parser asks for, within a budget, and all of them
// freed at once with the arena. Gumbo never checks what its allocator gives, so a block it cannot
// have must never come back empty: the arena throws instead, which leaves the parser's frames
// (unwinding passes through C code compiled with unwind tables, as Debian's and the Windows
// builds' are) and ends that page's parse; whatever the parser held goes with the arena.

#include <cstddef>

namespace morlain::html::detail {

// The most bytes one page's parse may hold at once. A GPSS page takes a few MB, a page of as many
// empty elements as the element cap allows some 50 MB; four pages parsed side by side stay within
// a few hundred MB.
inline constexpr std::size_t max_parse_bytes = std::size_t{96} * 1024 * 1024;

class ParseArena {
public:
    explicit ParseArena(std::size_t budget = max_parse_bytes) noexcept;
    // Frees every block still held.
    ~ParseArena();
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    // A block of `size` bytes, aligned for any type; throws tessivar::Error of kind oversized_page
    // when it would take the arena past its budget, std::bad_alloc when the system has no memory for it.
    void* allocate(std::size_t size);
    // Gives back a block of this arena; null is ignored.
    void release(void* block) noexcept;
    // Bytes held now, the blocks' bookkeeping included.
    std::size_t held() const noexcept { return held_; }

    // The parser's allocator and deallocator, whose user data is the arena.
    static void* allocate_for(void* arena, std::size_t size);
    static void release_for(void* arena, void* block);

private:
    struct alignas(alignof(std::max_align_t)) Header {
        Header* previous;
        Header* next;
        std::size_t size;  // of the whole block, header included
    };

    Header blocks_{&blocks_, &blocks_, 0};  // the ring of blocks held, this its sentinel
    std::size_t held_ = 0;
    std::size_t budget_;
};

}  // namespace morlain::html::detail
