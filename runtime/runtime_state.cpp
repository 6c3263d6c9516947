/*
 * Defines the one RuntimeState that the commands share, with two small accessors.
 */
#include "runtime/runtime_state.h"

RuntimeState gRuntime;

void SetSourcePosition(double file, double line) {
  gRuntime.currentFile = file;
  gRuntime.currentLine = line;
}

int32_t GetInputOption() { return gRuntime.inputOption; }
