/*
 * Checks PackCodec decoding of stored entries built by PackEntry. An entry is a 4-byte
 * little-endian unpacked size followed by the packed stream. Decode returns the number of bytes
 * produced and sets intact. The bytes stay in output and outputLength until the next Decode or
 * Reset. A damaged or oversized entry gives 0 and clears intact, and the output is never longer
 * than the content.
 */
#include "runtime/pack_codec.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/byte_order.h"
#include "tests/runtime/archive_builder.h"

namespace {

int DecodeStored(PackCodec& codec, const std::string& stored) {
  return codec.Decode(reinterpret_cast<const uint8_t*>(stored.data()), static_cast<int32_t>(stored.size()));
}

std::string Output(const PackCodec& codec) {
  return std::string(reinterpret_cast<const char*>(codec.output), static_cast<size_t>(codec.outputLength));
}

// The stored entry with its unpacked-size field replaced.
std::string WithUnpackedSize(std::string stored, uint32_t size) {
  // Overwrites the first four bytes, which hold the declared unpacked size.
  StoreLittleEndian(size, reinterpret_cast<uint8_t*>(stored.data()), 4);
  return stored;
}

std::string Sample() {
  std::string text;
  for (int i = 0; i < 200; ++i) text += "the quick brown fox " + std::to_string(i) + "\n";
  return text;
}

TEST(PackCodecTest, DecodesWhatTheCompressorPacked) {
  PackCodec codec;
  const std::string content = Sample();
  // Sample's repeated phrase gives the packed stream matches to copy as well as literal bytes.
  EXPECT_EQ(DecodeStored(codec, PackEntry(content)), static_cast<int>(content.size()));
  EXPECT_TRUE(codec.intact);
  EXPECT_EQ(Output(codec), content);
}

TEST(PackCodecTest, EmptyEntryIsIntactWithNoBytes) {
  PackCodec codec;
  EXPECT_EQ(DecodeStored(codec, PackEntry("")), 0);
  EXPECT_TRUE(codec.intact);
  EXPECT_EQ(codec.outputLength, 0);
}

TEST(PackCodecTest, StreamEndingBeforeTheUnpackedSizeGivesTheShorterCount) {
  PackCodec codec;
  // The declared size is only an upper bound: a stream that ends after 3 of 10 bytes still counts
  // as intact.
  EXPECT_EQ(DecodeStored(codec, WithUnpackedSize(PackEntry("abc"), 10)), 3);
  EXPECT_TRUE(codec.intact);
  EXPECT_EQ(Output(codec), "abc");
}

TEST(PackCodecTest, DamagedStreamsGiveZero) {
  const std::string content = Sample();
  std::string flipped = PackEntry(content);
  // Starts at offset 4 so that the size field stays correct and only the packed stream is damaged.
  for (size_t i = 4; i < flipped.size(); i += 7) flipped[i] = static_cast<char>(flipped[i] ^ 0x5A);
  const std::string packed = PackEntry(content);
  const struct {
    const char* what;
    std::string stored;
  } cases[] = {
      {"writes beyond the unpacked size", WithUnpackedSize(packed, 100)},
      {"truncated", packed.substr(0, packed.size() / 2)},
      {"trailing bytes", packed + "xyz"},
      {"bytes changed", flipped},
      {"unpacked size beyond the cap", WithUnpackedSize(packed, kMaxUnpackedSize + 1)},
      {"no room for the size", "ab"},
  };
  for (const auto& c : cases) {
    PackCodec codec;
    EXPECT_EQ(DecodeStored(codec, c.stored), 0) << c.what;
    EXPECT_FALSE(codec.intact) << c.what;
    // Even when decoding fails, the output never grows past the real content.
    EXPECT_LE(codec.outputLength, static_cast<int32_t>(content.size())) << c.what;
  }
}

TEST(PackCodecTest, OverrunKeepsTheBytesDecodedBeforeIt) {
  PackCodec codec;
  const std::string content = Sample();
  DecodeStored(codec, WithUnpackedSize(PackEntry(content), 100));
  ASSERT_LE(codec.outputLength, 100);
  // After an overrun, the output is a prefix of the content no longer than the declared 100 bytes.
  EXPECT_EQ(Output(codec), content.substr(0, static_cast<size_t>(codec.outputLength)));
}

TEST(PackCodecTest, DecodingAgainReplacesTheOutput) {
  PackCodec codec;
  DecodeStored(codec, PackEntry("first"));
  // The second result, 10 bytes, replaces the first rather than adding to it.
  EXPECT_EQ(DecodeStored(codec, PackEntry("second one")), 10);
  EXPECT_EQ(Output(codec), "second one");
  codec.Reset();
  EXPECT_EQ(codec.output, nullptr);
  EXPECT_EQ(codec.outputLength, 0);
}

}  // namespace
