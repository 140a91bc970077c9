/*
 * Hands out raw memory blocks and keeps returned ones on per-thread lists, one list for each
 * 16-byte size step. take() pops a block from the matching list or falls back to the heap, and
 * give() pushes it back, using its first bytes as the link. The byte count handed to give() must
 * match the one taken, since it alone picks the list.
 */
#include "platform/script_pool.h"

#include <array>
#include <new>

namespace tb::scriptpool {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kStep = 16, kLargest = 4096;  // larger scripts are rare and go to the heap

struct Block { Block* next; };

// Per thread, so no locks; scripts are made and dropped on the game's thread.
struct Lists {
    std::array<Block*, kLargest / kStep + 1> head{};
    std::array<size_t, kLargest / kStep + 1> count{};
    ~Lists() {
        for (size_t i = 0; i < head.size(); ++i)
            while (Block* b = head[i]) {
                head[i] = b->next;
                ::operator delete(b);
            }
    }
};
thread_local Lists lists;

// Rounds up to whole steps: 1 to 16 bytes give 1, 17 gives 2 and 4096 gives 256, the last index.
// Index 0 stays unused.
size_t bucket(size_t bytes) { return (bytes + kStep - 1) / kStep; }
bool pooled(size_t bytes) { return kPooled && bytes && bytes <= kLargest; }
thread_local size_t lastTaken = 0;

}  // namespace

void* take(size_t bytes) {
    lastTaken = bytes;
    if (!pooled(bytes)) return ::operator new(bytes);
    size_t i = bucket(bytes);
    if (Block* b = lists.head[i]) {
        lists.head[i] = b->next;
        --lists.count[i];
        return b;
    }
    return ::operator new(i * kStep);
}

void give(void* p, size_t bytes) noexcept {
    if (!p) return;
    if (!pooled(bytes)) {
        ::operator delete(p);
        return;
    }
    size_t i = bucket(bytes);
    auto* b = static_cast<Block*>(p);
    b->next = lists.head[i];
    lists.head[i] = b;
    ++lists.count[i];
}

void keepFree(size_t bytes, size_t count) {
    if (!pooled(bytes)) return;
    size_t i = bucket(bytes);
    while (lists.count[i] < count) give(::operator new(i * kStep), bytes);
}

bool enabled() { return kPooled; }

std::shared_ptr<void> makeToken() { return std::allocate_shared<int>(Allocator<int>{}, 0); }

void keepFreeTokens(size_t count) {
    // A token shares its block with the library's control data, whose size is not known here, so
    // one token is made and dropped and its request is read back from lastTaken.
    static const size_t size = [] {
        makeToken();
        return lastTaken;
    }();
    keepFree(size, count);
}

}  // namespace tb::scriptpool
