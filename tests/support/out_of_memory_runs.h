// Runs of a probe program that runs out of memory at its n-th allocation,
// for the tests of running out of memory inside a command.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/support/file_contents.h"
#include "tests/support/subprocess.h"

// The INI value each probe stores before memory runs out.
constexpr char kIniStoredBeforeRunningOut[] = "[probe]\r\nkey=stored before running out\r\n";

// Fails the allocations one at a time, the first, the second and so on,
// until the command needs fewer: runOutAt(n, iniFile) runs the probe with
// the n-th failing and the INI file to store in. Each run ends with status
// 0 and the stored value on disk; one that ran out reports error 7. The
// runs that ended through the exit path are counted.
template <typename RunOutAt>
int RunOutAtEveryAllocation(const TemporaryDirectory& directory, RunOutAt runOutAt) {
  int endsThroughTheExitPath = 0;
  for (size_t n = 1; !testing::Test::HasFailure(); ++n) {
    SCOPED_TRACE(testing::Message() << "allocation " << n);
    const std::string iniFile = directory.WriteFile("stored.ini", "[probe]\r\nkey=old\r\n");
    const ProcessResult result = runOutAt(n, iniFile);
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(ReadFile(iniFile), kIniStoredBeforeRunningOut);
    if (Printed(result, "Out of memory")) {
      ++endsThroughTheExitPath;
      const auto report = std::find(result.lines.begin(), result.lines.end(), "-End On Line");
      EXPECT_TRUE(report != result.lines.end() && report + 1 != result.lines.end() && *(report + 1) == "7")
          << "no error 7 reported";
    }
    if (Printed(result, "the command needed fewer allocations")) break;
  }
  return endsThroughTheExitPath;
}
