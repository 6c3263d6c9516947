// Tests of the pad's devices: a fresh GP2X_ROOT for each test, and the
// buttons come from a pad script only when the test gives one.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/handheld_root_fixture.h"

class PadRootTest : public HandheldRootTest {
 protected:
  void SetUp() override {
    HandheldRootTest::SetUp();
    unsetenv("GP2X_PAD_SCRIPT");
  }
  void TearDown() override {
    unsetenv("GP2X_PAD_SCRIPT");
    HandheldRootTest::TearDown();
  }

  void UseScript(const std::string& text) {
    setenv("GP2X_PAD_SCRIPT", root_.WriteFile("pad.txt", text).c_str(), 1);
  }
};
