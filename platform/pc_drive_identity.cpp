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
#include "platform/pc_read_fully.h"

namespace {

constexpr unsigned long kDriveIdentityRequest = 0x307;

}  // namespace

bool PlatformReadDriveIdentity(unsigned char (&record)[kDriveIdentitySize]) {
  const int descriptor = open(HandheldPath("/dev/hda").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat info {};
  const bool standIn = fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
  const bool answered = standIn ? ReadFully(descriptor, record, sizeof record) == sizeof record
                                : ioctl(descriptor, kDriveIdentityRequest, record) == 0;
  close(descriptor);
  return answered;
}
