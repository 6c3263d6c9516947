#include "runtime/library_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "runtime/runtime_state.h"

namespace {

// Only libraries in the lists are searched, and nothing adds to them: not
// even a library the process has loaded is found.
TEST(LibraryLookupTest, EveryLookupIsEmptyAndReportedOnlyWithTheDebugFlag) {
  const struct {
    int32_t debugFlag;
    const char* output;
  } cases[] = {{0, ""}, {1, "Failed to load: libc.so.6"}};
  for (const auto& c : cases) {
    gRuntime.debugLineFlag = c.debugFlag;
    BasicString library("LibC.so.6");
    void* result = &library;
    testing::internal::CaptureStdout();
    GetLibrarySymbol(library, BasicString("puts"), &result);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), c.output);
    EXPECT_EQ(result, nullptr);
    EXPECT_STREQ(library.CStr(), "libc.so.6");
  }
  gRuntime.debugLineFlag = 0;
  EXPECT_TRUE(LibraryHandleList.empty());
  EXPECT_TRUE(LibraryNameList.empty());
}

}  // namespace
