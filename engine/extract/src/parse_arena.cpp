#include "parse_arena.hpp"

#include <toolkit/errors/error.hpp>

#include <cstdlib>
#include <new>
#include <string>

namespace morlain::html::detail {

ParseArena::ParseArena(std::size_t budget) noexcept : budget_(budget) {}

ParseArena::~ParseArena()
{
    for (Header* block = blocks_.next; block != &blocks_;) {
        Header* next = block->next;
        std::free(block);
        block = next;
    }
}

void* ParseArena::allocate(std::size_t size)
{
    if (size > budget_ || sizeof(Header) > budget_ - size || size + sizeof(Header) > budget_ - held_)
        throw tessivar::Error(tessivar::ErrorKind::oversized_page,
                              "解析網頁所需的記憶體超過 " + std::to_string(budget_ / (1024 * 1024)) + " MiB，不安全讀取");
    const std::size_t whole = size + sizeof(Header);
    auto* block = static_cast<Header*>(std::malloc(whole));
    if (!block)
        throw std::bad_alloc();
    *block = Header{.previous = &blocks_, .next = blocks_.next, .size = whole};
    blocks_.next->previous = block;
    blocks_.next = block;
    held_ += whole;
    return block + 1;
}

void ParseArena::release(void* data) noexcept
{
    if (!data)
        return;
    Header* block = static_cast<Header*>(data) - 1;
    block->previous->next = block->next;
    block->next->previous = block->previous;
    held_ -= block->size;
    std::free(block);
}

void* ParseArena::allocate_for(void* arena, std::size_t size) { return static_cast<ParseArena*>(arena)->allocate(size); }

void ParseArena::release_for(void* arena, void* block) { static_cast<ParseArena*>(arena)->release(block); }

}  // namespace morlain::html::detail
