// Expectations on the runtime's exit path. The exit path reports on
// standard output; the death-test child sends that to standard error,
// where the expectation can match it, and turns on the "-End On Line"
// report so the error code can be read.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "runtime/runtime_state.h"

inline void ReportExitPathOnStderr() {
  dup2(STDERR_FILENO, STDOUT_FILENO);
  gRuntime.debugLineFlag = 1;
}

inline std::string EndOnLinePattern(int errorCode) {
  return "-End On Line\n" + std::to_string(errorCode) + "\n";
}

// The statement ends the program through the exit path with the code.
#define EXPECT_RUNTIME_ERROR(statement, code)                           \
  EXPECT_EXIT(                                                          \
      {                                                                 \
        ReportExitPathOnStderr();                                       \
        statement;                                                      \
      },                                                                \
      testing::ExitedWithCode(0), EndOnLinePattern(code))
