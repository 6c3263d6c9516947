// The drive is opened read-only and non-blocking and asked for its
// identity. A PC's own drive node does not answer the request, so on a PC
// the record comes from a stand-in: "/dev/hda" under GP2X_ROOT as a plain
// file of the record's 512 bytes (a shorter file is a drive that does not
// answer).
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/drive_identity.h"
#include "platform/handheld_paths.h"

namespace {

constexpr unsigned long kDriveIdentityRequest = 0x307;

bool ReadWholeRecord(int descriptor, unsigned char (&record)[kDriveIdentitySize]) {
  size_t filled = 0;
  for (ssize_t count; filled < sizeof record && (count = read(descriptor, record + filled, sizeof record - filled)) > 0;) {
    filled += static_cast<size_t>(count);
  }
  return filled == sizeof record;
}

}  // namespace

bool PlatformReadDriveIdentity(unsigned char (&record)[kDriveIdentitySize]) {
  const int descriptor = open(HandheldPath("/dev/hda").c_str(), O_RDONLY | O_NONBLOCK);
  if (descriptor < 0) return false;
  struct stat info {};
  const bool standIn = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
  const bool answered = standIn ? ReadWholeRecord(descriptor, record) : ioctl(descriptor, kDriveIdentityRequest, record) == 0;
  close(descriptor);
  return answered;
}
