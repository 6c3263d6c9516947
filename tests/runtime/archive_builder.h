// Builds appended archives for tests: a copy of a host file, then the
// stored entries (packed with liblzo2's compressor), the directory and the
// "dmT" trailer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum class DirectoryPlacement { kFromStart, kFromEnd };

// The stored form of a file: its size (32-bit little-endian), then LZO1X.
std::string PackEntry(const std::string& content);

class ArchiveBuilder {
 public:
  explicit ArchiveBuilder(std::string host) : host_(std::move(host)) {}

  // An entry packed from its content.
  ArchiveBuilder& Add(const std::string& name, const std::string& content) { return AddStored(name, PackEntry(content)); }
  // An entry whose stored bytes are given as they are.
  ArchiveBuilder& AddStored(const std::string& name, const std::string& stored);
  // A directory record with its numbers given as they are.
  ArchiveBuilder& AddRecord(const std::string& name, int32_t offset, int32_t storedSize);

  std::string Build(DirectoryPlacement placement) const;

 private:
  struct Record {
    std::string name;
    int64_t position;  // of the stored bytes in the built file; -1 for a raw record
    int32_t offset;
    int32_t storedSize;
  };
  std::string host_;
  std::string stored_;
  std::vector<Record> records_;
};
