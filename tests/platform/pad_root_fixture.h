// Tests of the pad's devices: GP2X_ROOT names a fresh directory for each
// test, where the test places the device files it wants present, and the
// buttons come from a pad script only when the test gives one.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tests/support/subprocess.h"

class PadRootTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("GP2X_ROOT", root_.Path().c_str(), 1);
    unsetenv("GP2X_PAD_SCRIPT");
  }
  void TearDown() override {
    unsetenv("GP2X_ROOT");
    unsetenv("GP2X_PAD_SCRIPT");
  }

  void UseScript(const std::string& text) {
    setenv("GP2X_PAD_SCRIPT", root_.WriteFile("pad.txt", text).c_str(), 1);
  }

  TemporaryDirectory root_;
};
