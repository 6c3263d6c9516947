// Tests of the pad's devices: a fresh GP2X_ROOT for each test, and the
// buttons come from a pad script that holds none unless the test gives
// another.
#pragma once

#include <cstdlib>
#include <string>

#include "tests/support/handheld_root_fixture.h"
#include "tests/support/idle_pad_script.h"

class PadRootTest : public HandheldRootTest {
 protected:
  void SetUp() override {
    HandheldRootTest::SetUp();
    setenv("GP2X_PAD_SCRIPT", WriteIdlePadScript(root_).c_str(), 1);
  }
  void TearDown() override {
    unsetenv("GP2X_PAD_SCRIPT");
    HandheldRootTest::TearDown();
  }

  void UseScript(const std::string& text) {
    setenv("GP2X_PAD_SCRIPT", root_.WriteFile("pad.txt", text).c_str(), 1);
  }
};
