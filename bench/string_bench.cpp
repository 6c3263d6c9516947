#include <benchmark/benchmark.h>

#include "runtime/basic_string.h"

namespace {

// Generated code builds texts one piece at a time; growth in 512-byte steps
// keeps that from reallocating at every append.
void BM_AppendPieces(benchmark::State& state) {
  for (auto _ : state) {
    BasicString text;
    for (int64_t i = 0; i < state.range(0); ++i) text.AppendCStr("word ");
    benchmark::DoNotOptimize(text.CStr());
  }
}
BENCHMARK(BM_AppendPieces)->Arg(64)->Arg(4096);

void BM_NumberText(benchmark::State& state) {
  BasicString text;
  double value = 0.1;
  for (auto _ : state) {
    text = value;
    value += 1.25;
    benchmark::DoNotOptimize(text.CStr());
  }
}
BENCHMARK(BM_NumberText);

}  // namespace
