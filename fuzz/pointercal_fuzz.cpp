// "/etc/pointercal": any text gives a calibration that maps every raw
// sample without overflow.
#include "devices/touch_calibration.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TouchCalibration calibration;
  ParsePointercal(reinterpret_cast<const char*>(data), size, calibration);
  for (uint16_t raw : {uint16_t{0}, uint16_t{1}, uint16_t{0x7FFF}, uint16_t{0xFFFF}}) {
    CalibrateTouch(calibration, raw, raw);
  }
  return 0;
}
