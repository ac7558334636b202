#pragma once
// The memory of one parse: every block the HTML parser asks for, within a budget, and all of them
// freed at once with the arena. Gumbo never checks what its allocator gives, so a block it cannot
// have must never come back empty: the arena throws instead, which leaves the parser's frames
// (unwinding passes through C code compiled with unwind tables, as Debian's and the Windows
// builds' are) and ends that page's parse; whatever the parser held goes with the arena.
//
// The parser asks for some ten thousand small blocks per page and gives most of them back soon
// (its buffers grow by doubling), so small blocks are cut from large chunks and a block given
// back is kept for the next one of its size class; larger blocks come from the system one by one.

#include <array>
#include <cstddef>

namespace morlain::html::detail {

// The most bytes one page's parse may hold at once. A GPSS page takes a few MB, a page of as many
// empty elements as the element cap allows some 50 MB; four pages parsed side by side stay within
// a few hundred MB.
inline constexpr std::size_t max_parse_bytes = std::size_t{96} * 1024 * 1024;

class ParseArena {
public:
    explicit ParseArena(std::size_t budget = max_parse_bytes) noexcept;
    // Frees every block still held, and the chunks.
    ~ParseArena();
    ParseArena(const ParseArena&) = delete;
    ParseArena& operator=(const ParseArena&) = delete;

    // A block of `size` bytes, aligned for any type; throws tessivar::Error of kind oversized_page
    // when it would take the arena past its budget, std::bad_alloc when the system has no memory for it.
    void* allocate(std::size_t size);
    // Gives back a block of this arena; null is ignored.
    void release(void* block) noexcept;
    // Bytes held now: the blocks' sizes and their bookkeeping, whether cut from a chunk or not.
    std::size_t held() const noexcept { return held_; }

    // The parser's allocator and deallocator, whose user data is the arena.
    static void* allocate_for(void* arena, std::size_t size);
    static void release_for(void* arena, void* block);

private:
    struct alignas(alignof(std::max_align_t)) Header {
        Header* previous;  // a large block's neighbours in the ring; unused in a small one
        Header* next;      // the next block of a size class's free list for a small one given back
        std::size_t size;  // of the whole block as asked for, header included
    };
    static constexpr std::size_t size_step = alignof(std::max_align_t);
    // Blocks up to this size, header included, are small.
    static constexpr std::size_t largest_small_block = 1024;
    static constexpr std::size_t chunk_bytes = 64 * 1024;
    static constexpr std::size_t size_classes = largest_small_block / size_step + 1;

    static std::size_t class_of(std::size_t whole) noexcept { return (whole + size_step - 1) / size_step; }
    // A small block of class `size_class`: a given-back one, else cut from the current chunk.
    Header* small_block(std::size_t size_class);

    Header blocks_{&blocks_, &blocks_, 0};  // the ring of large blocks held, this its sentinel
    std::array<Header*, size_classes> free_blocks_{};  // small blocks given back, by size class
    void* last_chunk_ = nullptr;  // each chunk starts with the address of the one before it
    std::byte* chunk_left_ = nullptr;  // the current chunk's uncut rest
    std::byte* chunk_end_ = nullptr;
    std::size_t held_ = 0;
    std::size_t budget_;
};

}  // namespace morlain::html::detail
