// "settings.txt": the sound volume and the six key codes, each value on its
// own line after lines of comment, every line ended by "\r\n".
#pragma once

// Volume 20; keys up 200, down 208, right 205, left 203, select 28, menu 15.
void SetDefaultSettings();
// Reads each value line of "settings.txt" as the file channels read a
// number: its leading number, 0 when it has none. A missing file, or a
// file that ends before a value's line, leaves that value as it was. The
// volume is then clamped to 0..20.
void ReadSettingsFile();
// Rewrites "settings.txt" with the current values. The new file is written
// beside the old one and takes its place only when it is complete, so a
// failed write leaves the old file as it was.
void WriteSettingsFile();
