// The parser's memory: blocks of every size aligned and apart, given-back ones used again, the
// budget counted on what is held.

#include "parse_arena.hpp"

#include <support/error_kind.hpp>

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using morlain::html::detail::ParseArena;

bool aligned(const void* block) { return reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t) == 0; }

// Sizes on both sides of the small blocks' limit and of a chunk, and enough of each to fill chunks.
const std::size_t sizes[] = {0, 1, 15, 16, 17, 100, 960, 991, 992, 993, 1024, 4000, 70'000};

TEST(ParseArena, BlocksOfEverySizeAreAlignedAndKeepWhatIsWritten)
{
    ParseArena arena;
    struct Written {
        unsigned char* block;
        std::size_t size;
        unsigned char fill;
    };
    std::vector<Written> written;
    for (int round = 0; round < 200; ++round) {
        for (const std::size_t size : sizes) {
            auto* block = static_cast<unsigned char*>(arena.allocate(size));
            ASSERT_TRUE(aligned(block)) << size;
            const auto fill = static_cast<unsigned char>(written.size());
            std::memset(block, fill, size);
            written.push_back({block, size, fill});
        }
    }
    for (const Written& each : written)
        for (std::size_t i = 0; i < each.size; ++i)
            ASSERT_EQ(each.block[i], each.fill) << each.size;
}

TEST(ParseArena, HeldCountsLiveBlocksAndAGivenBackBlockIsUsedAgain)
{
    ParseArena arena;
    EXPECT_EQ(arena.held(), 0u);
    for (const std::size_t size : sizes) {
        SCOPED_TRACE(size);
        void* first = arena.allocate(size);
        const std::size_t one = arena.held();
        EXPECT_GT(one, size);
        arena.release(first);
        EXPECT_EQ(arena.held(), 0u);
        void* second = arena.allocate(size);
        EXPECT_EQ(arena.held(), one);
        if (size < 900) {  // well within the small blocks
            EXPECT_EQ(second, first) << "a small block given back is the next of its size";
        }
        arena.release(second);
    }
    arena.release(nullptr);
    EXPECT_EQ(arena.held(), 0u);
}

TEST(ParseArena, ABlockPastTheBudgetIsRefusedAndOneGivenBackMakesRoom)
{
    ParseArena arena(4096);
    void* most = arena.allocate(3000);
    EXPECT_EQ(support::kind_thrown([&] { arena.allocate(2000); }), tessivar::ErrorKind::oversized_page);
    EXPECT_EQ(support::kind_thrown([&] { arena.allocate(SIZE_MAX); }), tessivar::ErrorKind::oversized_page);
    arena.release(most);
    EXPECT_NE(arena.allocate(2000), nullptr);
}

}  // namespace
