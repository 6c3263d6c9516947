// The identity record of the handheld's drive "/dev/hda", as the drive
// answers the identity request (ioctl 0x307).
#pragma once

constexpr int kDriveIdentitySize = 512;

// Fills record; false when the drive cannot be opened or does not answer.
bool PlatformReadDriveIdentity(unsigned char (&record)[kDriveIdentitySize]);
