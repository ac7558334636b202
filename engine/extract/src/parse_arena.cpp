/*
 * Serves the parser's allocations from two sources under one budget. Blocks of up to 1024 bytes,
 * header included, are cut from chunks and reused through free lists; larger ones come from malloc
 * and sit in a ring. The size in the header tells release which way a block goes back.
 */
#include "parse_arena.hpp"

#include <toolkit/errors/error.hpp>

#include <cstdlib>
#include <new>
#include <string>

namespace morlain::html::detail {

namespace {

// The chunk's first bytes keep the address of the chunk before it; the blocks follow, aligned.
constexpr std::size_t chunk_link_bytes = alignof(std::max_align_t);

}  // namespace

ParseArena::ParseArena(std::size_t budget) noexcept : budget_(budget) {}

ParseArena::~ParseArena()
{
    // Only large blocks are in the ring; small ones go with their chunks below.
    for (Header* block = blocks_.next; block != &blocks_;) {
        Header* next = block->next;
        std::free(block);
        block = next;
    }
    while (last_chunk_) {
        void* before = *static_cast<void**>(last_chunk_);
        std::free(last_chunk_);
        last_chunk_ = before;
    }
}

ParseArena::Header* ParseArena::small_block(std::size_t size_class)
{
    if (Header* given_back = free_blocks_[size_class]) {
        free_blocks_[size_class] = given_back->next;
        return given_back;
    }
    const std::size_t cut = size_class * size_step;
    // Both pointers start null, so the first request also lands here. The old chunk's uncut rest
    // stays unused until the destructor.
    if (static_cast<std::size_t>(chunk_end_ - chunk_left_) < cut) {
        auto* chunk = static_cast<std::byte*>(std::malloc(chunk_bytes));
        if (!chunk)
            throw std::bad_alloc();
        *reinterpret_cast<void**>(chunk) = last_chunk_;
        last_chunk_ = chunk;
        chunk_left_ = chunk + chunk_link_bytes;
        chunk_end_ = chunk + chunk_bytes;
    }
    void* block = chunk_left_;
    chunk_left_ += cut;
    return new (block) Header{};
}

void* ParseArena::allocate(std::size_t size)
{
    // Each subtraction is reached only once the test before it rules out wrapping, so even a huge
    // size is refused, not overflowed.
    if (size > budget_ || sizeof(Header) > budget_ - size || size + sizeof(Header) > budget_ - held_)
        throw tessivar::Error(tessivar::ErrorKind::oversized_page,
                              "解析網頁所需的記憶體超過 " + std::to_string(budget_ / (1024 * 1024)) + " MiB，不安全讀取");
    const std::size_t whole = size + sizeof(Header);
    Header* block = nullptr;
    if (whole <= largest_small_block) {
        block = small_block(class_of(whole));
        // The unrounded size is kept: with a 16-byte step, 50 bytes are cut as 64 but counted as
        // 50, and release finds the same class 4 and subtracts the same 50.
        block->size = whole;
    } else {
        void* memory = std::malloc(whole);
        if (!memory)
            throw std::bad_alloc();
        block = new (memory) Header{.previous = &blocks_, .next = blocks_.next, .size = whole};
        blocks_.next->previous = block;
        blocks_.next = block;
    }
    // Counted only once the block exists, so a throw leaves the total unchanged.
    held_ += whole;
    return block + 1;
}

void ParseArena::release(void* data) noexcept
{
    if (!data)
        return;
    Header* block = static_cast<Header*>(data) - 1;
    held_ -= block->size;
    if (block->size <= largest_small_block) {
        const std::size_t size_class = class_of(block->size);
        block->next = free_blocks_[size_class];
        free_blocks_[size_class] = block;
        return;
    }
    // The sentinel gives every large block two neighbours, so no end needs its own case.
    block->previous->next = block->next;
    block->next->previous = block->previous;
    std::free(block);
}

void* ParseArena::allocate_for(void* arena, std::size_t size) { return static_cast<ParseArena*>(arena)->allocate(size); }

void ParseArena::release_for(void* arena, void* block) { static_cast<ParseArena*>(arena)->release(block); }

}  // namespace morlain::html::detail
