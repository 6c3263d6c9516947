/*
 * Times RunBlitterOperation on the two whole-page operations, a clear and a copy, against
 * std::fill_n and std::memcpy over the same mapped 320 x 240 page of 16-bit pixels. PageAt maps a
 * page of physical memory above kUpperPhysicalBase. PageOperation fills a register block the way
 * the display programs it, and each timed loop hands that block to RunBlitterOperation. Every
 * benchmark reports one page, 153,600 bytes, per iteration, so the throughputs compare directly.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/mmsp2_registers.h"
#include "platform/pc_blitter_engine.h"
#include "platform/physical_memory.h"

namespace {

// The stand-in's blitter on the two whole-page operations of every frame,
// each beside the plain C++ of the same work on the same page, so the
// ratio can be read from one run.
constexpr uint32_t kPagePixels = 320 * 240;
constexpr uint32_t kPageBytes = kPagePixels * 2;
constexpr uint32_t kPageStride = 640;
constexpr uint32_t kDestinationPage = kUpperPhysicalBase + 0x100000;
constexpr uint32_t kSourcePage = kUpperPhysicalBase + 0x200000;

// Opens physical memory before every mapping and maps one page: 320 x 240 x 2 = 153,600 bytes.
uint16_t* PageAt(uint32_t physical) {
  OpenPhysicalMemory();
  return static_cast<uint16_t*>(MapPhysicalMemory(physical, kPageBytes));
}

// The registers of a whole-page operation as the display programs them.
struct PageOperation {
  // Indexed by register byte offset / 4, one slot per 32-bit register; any register the
  // constructor does not set stays 0.
  uint32_t registers[kBlitterWindowSize / 4] = {};
  explicit PageOperation(uint32_t control) {
    registers[kBlitDestAddress / 4] = kDestinationPage;
    registers[kBlitDestControl / 4] = 0x20;
    registers[kBlitDestStride / 4] = kPageStride;
    registers[kBlitSourceAddress / 4] = kSourcePage;
    registers[kBlitSourceControl / 4] = 0x1A0;
    registers[kBlitSourceStride / 4] = kPageStride;
    registers[kBlitPatternControl / 4] = 0x30;
    // Height in the high half and width in the low, the same layout SizeWord builds in the
    // display's blitter code.
    registers[kBlitSize / 4] = 240u << 16 | 320u;
    registers[kBlitControl / 4] = control;
  }
};

void BM_BlitterClearPage(benchmark::State& state) {
  uint16_t* page = PageAt(kDestinationPage);
  // The same control word that Gp2xDisplay::Clear writes for its whole-page fill.
  const PageOperation clear(0x3F0);
  for (auto _ : state) {
    RunBlitterOperation(clear.registers);
    // Reading a pixel and clobbering memory keep the compiler from dropping the stores, and the
    // same two lines in every loop keep the four loops alike.
    benchmark::DoNotOptimize(page[0]);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPageBytes);
}
BENCHMARK(BM_BlitterClearPage);

void BM_PlainFillPage(benchmark::State& state) {
  uint16_t* page = PageAt(kDestinationPage);
  for (auto _ : state) {
    std::fill_n(page, kPagePixels, uint16_t{0});
    benchmark::DoNotOptimize(page[0]);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPageBytes);
}
BENCHMARK(BM_PlainFillPage);

// Arg 0: a plain copy; arg 1: a copy that skips the transparent colour.
void BM_BlitterCopyPage(benchmark::State& state) {
  uint16_t* page = PageAt(kDestinationPage);
  uint16_t* source = PageAt(kSourcePage);
  // Every seventh pixel is 0xF81F, the colour key that arg 1 puts in the control word's high half,
  // so that variant has pixels to skip.
  for (uint32_t i = 0; i < kPagePixels; ++i) source[i] = static_cast<uint16_t>(i % 7 == 0 ? 0xF81F : i);
  const PageOperation copy(state.range(0) != 0 ? 0xF81F0000u | kBlitTransparent | 0x7CC : 0x7CC);
  for (auto _ : state) {
    RunBlitterOperation(copy.registers);
    benchmark::DoNotOptimize(page[0]);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPageBytes);
}
BENCHMARK(BM_BlitterCopyPage)->Arg(0)->Arg(1);

void BM_MemcpyPage(benchmark::State& state) {
  uint16_t* page = PageAt(kDestinationPage);
  const uint16_t* source = PageAt(kSourcePage);
  for (auto _ : state) {
    std::memcpy(page, source, kPageBytes);
    benchmark::DoNotOptimize(page[0]);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kPageBytes);
}
BENCHMARK(BM_MemcpyPage);

}  // namespace
