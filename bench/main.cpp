// One benchmark binary for the engine, the tween loop beside tweeny, and whole levels. It exits
// non-zero when a benchmark's check failed (see bench_failures.h).
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>
#include <vector>

#include "bench_failures.h"

namespace {
std::vector<std::string>& failures() {
    static std::vector<std::string> f;
    return f;
}
}  // namespace

void tb::bench::fail(const std::string& what) { failures().push_back(what); }

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (auto& f : failures()) std::cerr << "FAILED: " << f << '\n';
    return failures().empty() ? 0 : 1;
}
