// The string commands over long texts: each part, substring and stretch
// between occurrences is copied at its own length, so the time grows with
// the text and not with its square.
#include <benchmark/benchmark.h>

#include <string>

#include "runtime/arrays.h"
#include "runtime/string_commands.h"

namespace {

// "a,a,a,..." of about that many bytes.
BasicString CommaSeparated(int64_t bytes) {
  std::string text;
  while (static_cast<int64_t>(text.size()) + 2 <= bytes) text += "a,";
  return BasicString(text.c_str());
}

void BM_SplitText(benchmark::State& state) {
  const BasicString text = CommaSeparated(state.range(0));
  const BasicString comma(",");
  StringArray parts;
  for (auto _ : state) benchmark::DoNotOptimize(SPLITTEXT(text, parts, comma));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SplitText)->Arg(80 * 1024)->Arg(320 * 1024)->Unit(benchmark::kMillisecond);

// Every comma becomes two bytes; the copy of the text it works on counts
// in the time, and is linear.
void BM_SubstituteEveryComma(benchmark::State& state) {
  const BasicString original = CommaSeparated(state.range(0));
  const BasicString comma(",");
  const BasicString replacement(";;");
  for (auto _ : state) {
    BasicString text = original;
    benchmark::DoNotOptimize(SUBSTITUTE_S(text, comma, replacement).Length());
  }
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SubstituteEveryComma)->Arg(80 * 1024)->Arg(320 * 1024)->Unit(benchmark::kMillisecond);

// Eight bytes near the start of a long text, as a loop over its characters
// takes them.
void BM_SubTextNearTheStart(benchmark::State& state) {
  const BasicString text = CommaSeparated(state.range(0));
  double start = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SUBTEXT_S(text, start, 8.0).Length());
    start = start < 1024.0 ? start + 1.0 : 0.0;
  }
}
BENCHMARK(BM_SubTextNearTheStart)->Arg(80 * 1024)->Arg(320 * 1024);

}  // namespace
