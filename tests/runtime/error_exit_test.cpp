// The runtime's way out on an error: the code is stored, then the program
// leaves through whatever way out was installed (the lifecycle library
// installs the exit path before main); with none installed the process
// simply ends.
#include "runtime/error_exit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/runtime_state.h"

namespace {

constexpr int kInstalledExitStatus = 3;

// Reports the stored code and line on standard error, where the death
// test reads them.
void ReportingExit() {
  std::fflush(stdout);
  std::fprintf(stderr, "left with error %d on line %d\n", static_cast<int>(gRuntime.errorCode),
               static_cast<int>(gRuntime.errorLine));
  std::_Exit(kInstalledExitStatus);
}

void InstallReportingExit() {
  dup2(STDERR_FILENO, STDOUT_FILENO);
  gRuntime.currentLine = 42.0;
  InstallErrorExit(ReportingExit);
}

TEST(ErrorExitTest, AnErrorStoresItsCodeAndLineAndLeavesThroughTheInstalledWayOut) {
  EXPECT_EXIT({ InstallReportingExit(); FailWithError(kErrorIndex); }, testing::ExitedWithCode(kInstalledExitStatus),
              "^left with error 9 on line 42\n$");
  EXPECT_EXIT({ InstallReportingExit(); AllocationFailed(); }, testing::ExitedWithCode(kInstalledExitStatus),
              "^Out of memory\nleft with error 7 on line 42\n$");
}

TEST(ErrorExitTest, WithoutAWayOutInstalledTheProcessEndsWithZero) {
  EXPECT_EXIT({ InstallErrorExit(nullptr); FailWithError(kErrorFile); }, testing::ExitedWithCode(0), "^$");
}

}  // namespace
