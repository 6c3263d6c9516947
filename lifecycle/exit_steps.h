// What the exit path does, step by step; exit_path.cpp runs the steps in
// order: RuntimeShutdown (declared in exit_path.h), the report, the
// flushes, the hand-over.
#pragma once

// With the debug-line flag set: "-End On Line", then the error code, the
// error line minus 1, the current line and the current file.
void ReportEndOnLine();
// Takes the objects the flushes write out for the rest of the process, so
// that no other thread changes them from now on, and runs the flushes.
void FlushAndKeepTheFlushedObjects();
// Changes to the program's directory, syncs and replaces the process with
// the handheld's menu program; when none starts, prints "exit".
void HandOverToMenu();
