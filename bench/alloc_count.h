#pragma once
// Heap allocations counted by the benchmark binary's own operator new.
#include <cstdint>

namespace tb::bench {
uint64_t allocations();
}
