#pragma once
// Checks inside benchmarks that must hold (no allocation in a frame): a failed one is kept
// here, printed after the run, and makes the binary exit non-zero, so a regression shows.
#include <string>

namespace tb::bench {
void fail(const std::string& what);
}  // namespace tb::bench
