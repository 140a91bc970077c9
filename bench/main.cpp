// One benchmark binary for the engine, the tween loop beside tweeny, and whole levels.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
