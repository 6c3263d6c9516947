// Reading back what a test or the engine wrote.
#pragma once

#include <string>

// The file's bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
