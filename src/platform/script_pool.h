#pragma once
// Storage for scripts and their liveness tokens, kept on free lists by size. Stations attach
// scripts (drags, hints, pulses) in the middle of a level; with spare blocks made at scene
// load those attaches take no heap work. A reused block never carries the old script's
// callbacks: each script gets a fresh token, and timers and tweens watch the token.
// Under AddressSanitizer blocks go straight to the heap, so a use after free is still caught.
#include <cstddef>
#include <memory>

namespace tb::scriptpool {

void* take(size_t bytes);
void give(void* p, size_t bytes) noexcept;
/// At least `count` free blocks for objects of `bytes`.
void keepFree(size_t bytes, size_t count);
/// False under AddressSanitizer (tests).
bool enabled();

template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(take(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { give(p, n * sizeof(T)); }
    template <class U> bool operator==(const Allocator<U>&) const { return true; }
};

/// A liveness token from the pool.
std::shared_ptr<void> makeToken();
/// At least `count` spare tokens.
void keepFreeTokens(size_t count);

}  // namespace tb::scriptpool
