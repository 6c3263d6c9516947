/*
 * Lays out a test archive in this order: the host bytes, the stored entries back to back, and a
 * directory of records. Each record is a length byte, the name, and two 32-bit little-endian
 * numbers for offset and stored size. A zero byte ends the directory, followed by "dmT" and the
 * directory's 32-bit position. AddStored notes where each entry's bytes will land. Build turns
 * those positions into offsets from the file's start or, for kFromEnd, into negative offsets from
 * its end.
 */
#include "tests/runtime/archive_builder.h"

#include <lzo/lzo1x.h>

#include <stdexcept>

#include "platform/byte_order.h"

namespace {

void AppendInt32(std::string& bytes, uint32_t value) {
  uint8_t field[4];
  StoreLittleEndian(value, field, 4);
  bytes.append(reinterpret_cast<const char*>(field), 4);
}

}  // namespace

std::string PackEntry(const std::string& content) {
  if (lzo_init() != LZO_E_OK) throw std::runtime_error("lzo_init");
  // Leaves room for packed output longer than the input; 1000 bytes of content get a 1129-byte
  // buffer.
  std::vector<uint8_t> packed(content.size() + content.size() / 16 + 64 + 3);
  std::vector<uint8_t> work(LZO1X_1_MEM_COMPRESS);
  // Goes in as the buffer's capacity and comes back as the number of bytes the compressor wrote.
  lzo_uint packedLength = packed.size();
  if (lzo1x_1_compress(reinterpret_cast<const uint8_t*>(content.data()), content.size(), packed.data(), &packedLength,
                       work.data()) != LZO_E_OK) {
    throw std::runtime_error("lzo1x_1_compress");
  }
  std::string stored;
  AppendInt32(stored, static_cast<uint32_t>(content.size()));
  stored.append(reinterpret_cast<const char*>(packed.data()), packedLength);
  return stored;
}

ArchiveBuilder& ArchiveBuilder::AddStored(const std::string& name, const std::string& stored) {
  // Where this entry's first stored byte will sit in the built file, after the host and every
  // earlier entry.
  const int64_t position = static_cast<int64_t>(host_.size() + stored_.size());
  records_.push_back({name, position, 0, static_cast<int32_t>(stored.size())});
  stored_ += stored;
  return *this;
}

ArchiveBuilder& ArchiveBuilder::AddRecord(const std::string& name, int32_t offset, int32_t storedSize) {
  // A position of -1 makes Build write the given offset unchanged, in either placement.
  records_.push_back({name, -1, offset, storedSize});
  return *this;
}

std::string ArchiveBuilder::Build(DirectoryPlacement placement) const {
  const int64_t directoryStart = static_cast<int64_t>(host_.size() + stored_.size());
  int64_t directorySize = 1;  // the end record
  // Each record takes one length byte, its name and 8 bytes for its two numbers. The 7 added to
  // total below cover "dmT" and the 4-byte directory offset.
  for (const Record& record : records_) directorySize += 1 + static_cast<int64_t>(record.name.size()) + 8;
  const int64_t total = directoryStart + directorySize + 7;
  const bool fromEnd = placement == DirectoryPlacement::kFromEnd;

  std::string archive = host_ + stored_;
  for (const Record& record : records_) {
    archive += static_cast<char>(record.name.size());
    archive += record.name;
    int64_t offset = record.offset;
    // For kFromEnd, a position of 100 in a 300-byte file is written as -200.
    if (record.position >= 0) offset = fromEnd ? record.position - total : record.position;
    AppendInt32(archive, static_cast<uint32_t>(offset));
    AppendInt32(archive, static_cast<uint32_t>(record.storedSize));
  }
  // The zero length byte marks the end of the directory.
  archive += '\0';
  archive += "dmT";
  AppendInt32(archive, static_cast<uint32_t>(fromEnd ? directoryStart - total : directoryStart));
  return archive;
}
