// SPDX-License-Identifier: MIT
#include "engine/runtime/FreedMemory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_OWN_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(memory_sanitizer)
#define VELMORA_OWN_ALLOCATOR 1
#endif
#endif

namespace {

/// The process's resident size in bytes, from /proc; 0 where there is none.
std::size_t residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    if (!(statm >> pages >> resident))
        return 0;
    return resident * 4096;
}

TEST(FreedMemory, HandsFreedBlocksBackToTheSystem)
{
#if !defined(__GLIBC__) || defined(VELMORA_OWN_ALLOCATOR)
    GTEST_SKIP() << "not glibc's allocator: it keeps its own counsel";
#endif
    if (residentBytes() == 0)
        GTEST_SKIP() << "no resident size to read";
    // Many small blocks, as a decoded file leaves behind, with one kept after them so that the
    // allocator cannot simply shrink its heap from the top on its own.
    constexpr std::size_t Blocks = 256 * 1024, BlockSize = 256;
    std::vector<std::unique_ptr<char[]>> blocks(Blocks);
    for (auto& block : blocks) {
        block = std::make_unique<char[]>(BlockSize);
        block[0] = 1;
    }
    const auto kept = std::make_unique<char[]>(BlockSize);
    kept[0] = 1;
    blocks.clear();
    const std::size_t before = residentBytes();

    velmora::engine::returnFreedMemory();

    const std::size_t after = residentBytes();
    EXPECT_LT(after + Blocks * BlockSize / 2, before) << "resident before " << before << ", after " << after;
}

} // namespace
