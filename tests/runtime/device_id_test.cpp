/*
 * These tests run ReadDeviceId and DeviceIdentifier against files placed under a temporary root
 * that the fixture names in GP2X_ROOT. ReadDeviceId reads 24 EEPROM bytes into the buffer as text
 * and returns 1. When the EEPROM does not answer, it returns 0 with an empty text.
 * DeviceIdentifier prefers the EEPROM text, then the drive record's text, then a fixed text.
 */
#include "runtime/device_id.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "tests/support/handheld_root_fixture.h"

namespace {

class DeviceIdTest : public HandheldRootTest {
 protected:
  struct Reading {
    int result;
    std::string text;
  };
  static Reading Read() {
    // The buffer is pre-filled with 'X', so any byte the reader leaves unwritten shows up. strnlen
    // stops at the buffer's end if no NUL was written.
    char buffer[kDeviceIdBufferSize];
    std::fill(std::begin(buffer), std::end(buffer), 'X');
    const int result = ReadDeviceId(buffer);
    return {result, std::string(buffer, strnlen(buffer, sizeof buffer))};
  }
};

const std::string kIdentifier = "GP2X-F200-0123456789ABCD";  // 24 bytes

TEST_F(DeviceIdTest, ReadsTheEepromsTwentyFourBytesAsText) {
  // Bytes past the 24th are ignored. Cells beyond a short file read as 0xFF. An embedded NUL ends
  // the text at "AB".
  const struct {
    std::string eeprom;
    std::string text;
  } cases[] = {
      {kIdentifier, kIdentifier},
      {kIdentifier + "beyond", kIdentifier},
      {"SHORT", "SHORT" + std::string(19, '\xFF')},  // cells past the file read erased
      {std::string("AB\0CD", 5) + std::string(19, 'E'), "AB"},
  };
  for (const auto& c : cases) {
    Place(kEepromFile, c.eeprom);
    const Reading reading = Read();
    EXPECT_EQ(reading.result, 1) << c.eeprom;
    EXPECT_EQ(reading.text, c.text);
  }
}

TEST_F(DeviceIdTest, AnEepromThatDoesNotAnswerGivesZeroAndAnEmptyText) {
  // No EEPROM file has been placed yet in this test, so the read fails.
  const Reading missing = Read();
  EXPECT_EQ(missing.result, 0);
  EXPECT_EQ(missing.text, "");
  // The failed transfer leaves the controller ready for the next one.
  Place(kEepromFile, kIdentifier);
  const Reading present = Read();
  EXPECT_EQ(present.result, 1);
  EXPECT_EQ(present.text, kIdentifier);
}

TEST_F(DeviceIdTest, IdentifierFallsBackToTheDrivesRecordThenToAFixedText) {
  // A record cut to 100 bytes counts as no record and falls through to the fixed text. A full
  // record with empty text yields an empty identifier, not the fallback.
  const struct {
    const char* what;
    std::string eeprom;  // empty: no EEPROM
    std::string drive;   // empty: no drive
    std::string identifier;
  } cases[] = {
      {"EEPROM before the drive", kIdentifier, DriveRecord("DRIVE"), kIdentifier},
      {"the drive's text", "", DriveRecord("WD-WCAV12345"), "WD-WCAV12345"},
      {"text to the record's end", "", DriveRecord(std::string(472, 'M')), std::string(472, 'M')},
      {"a record without text", "", DriveRecord(""), ""},
      {"a short record", "", DriveRecord("DRIVE").substr(0, 100), "KQ34OW"},
      {"neither", "", "", "KQ34OW"},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh root, so files from one case cannot answer for the next.
    TemporaryDirectory root;
    setenv("GP2X_ROOT", root.Path().c_str(), 1);
    if (!c.eeprom.empty()) root.WriteFile(kEepromFile, c.eeprom);
    if (!c.drive.empty()) root.WriteFile(kDriveFile, c.drive);
    EXPECT_EQ(std::string(DeviceIdentifier().CStr()), c.identifier) << c.what;
  }
}

TEST_F(DeviceIdTest, WithoutTheStandInsRootNeitherDeviceAnswers) {
  // Removing the variable leaves neither file reachable, so only the fixed text remains.
  unsetenv("GP2X_ROOT");
  EXPECT_EQ(std::string(DeviceIdentifier().CStr()), "KQ34OW");
}

}  // namespace
