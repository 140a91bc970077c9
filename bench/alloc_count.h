#pragma once
// Heap allocations counted by the benchmark binary's own operator new.
#include <cstdint>

namespace tb::bench {
uint64_t allocations();
/// While on, and when the environment variable TB_ALLOC_STACKS names a file, the call stack of
/// every allocation is appended to it (raw frames; `addr2line -f -i -C -e tb_bench` reads them).
void recordStacks(bool on);
}  // namespace tb::bench
