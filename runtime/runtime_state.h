// The runtime's global state: the settings the generated entry stores, the
// error bookkeeping, the frame clocks and the objects start-up creates.
#pragma once

#include <cstdint>

#include "runtime/basic_string.h"
#include "runtime/isaac.h"

class OpenGLVelloris;
class Gp2xPad;
class SoundDevice;
class SoundSample;
class NetSession;
class Velloris3D;
class ArchiveSource;

struct RuntimeState {
  BasicString title;
  int32_t width = 0;
  int32_t height = 0;
  int32_t frameRate = 0;
  int32_t windowFlag = 0;
  int32_t debugLineFlag = 0;
  int32_t inputOption = 0;
  uint8_t quitFlag = 1;
  double errorCode = 0.0;
  double errorLine = 0.0;
  double currentFile = 0.0;
  double currentLine = 0.0;
  BasicString commandLine;

  OpenGLVelloris* screen = nullptr;
  Gp2xPad* pad = nullptr;
  SoundDevice* audio = nullptr;
  SoundSample* soundSlots = nullptr;  // 256 slots
  NetSession* network = nullptr;
  Velloris3D* scene = nullptr;        // never released
  ArchiveSource* musicSource = nullptr;
  ArchiveSource* dataSource = nullptr;

  int32_t currentFont = 0;
  double frameTime = 0.0;
  double previousFrameTime = 0.0;
  double startTime = 0.0;
  IsaacState random;
  int32_t lastSenderId = 0;  // the sender of the last message NETNEXTMSG$ took
};

extern RuntimeState gRuntime;

constexpr int kSoundSlotCount = 256;

// Records the source position that error reports name (nothing in the game
// calls it, so both stay 0).
void SetSourcePosition(double file, double line);
int32_t GetInputOption();
