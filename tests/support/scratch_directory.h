// A fresh directory for one test, made the working directory while the
// test runs and removed with everything in it afterwards.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/file_contents.h"
#include "tests/support/subprocess.h"

class ScratchDirectoryTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Helpers on files relative to the scratch directory (ReadFile of
  // tests/support reads them back).
  static void WriteFile(const std::string& name, const std::string& bytes);
  static bool Exists(const std::string& name);
  // The names in a directory, sorted, without "." and "..".
  static std::vector<std::string> ListNames(const std::string& directory);

  std::string path_;

 private:
  std::unique_ptr<TemporaryDirectory> directory_;
  std::string previous_;
};
