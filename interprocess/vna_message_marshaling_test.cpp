/*
 * Exercises VNAMessageMarshaling, which in STORE mode writes into a caller's byte vector at a
 * cursor and in any other mode reads from it. A write at the cursor drops every byte after it. A
 * read that would run past the end copies nothing and leaves the cursor where it was. Strings
 * travel as a 4-byte little-endian length and their bytes, and objects as a 4-byte registry index
 * followed by their own fields, with the registry being the static sm_vector that the first test
 * fills from two threads at once.
 */
#include "lumen/interprocess/vna_message_marshaling.h"

#include <gtest/gtest.h>

#include <thread>

#include "lumen/interprocess/vna_message_error.h"
#include "lumen/interprocess/vna_message_event.h"
#include "lumen/interprocess/vna_message_text.h"
#include "golden_bytes.h"

namespace vna_interprocess {
namespace {

using LumenUtility::testutil::Bytes;
using LumenUtility::testutil::Golden;

// A message class the registry does not know.
class UnregisteredMessage : public VNAMessageBase {
 public:
  UnregisteredMessage() : VNAMessageBase(9) {}
};

// Runs first in its own process (ctest runs each test alone), so the two threads race for the
// first construction; ThreadSanitizer checks that the registry is filled once, safely.
TEST(VNAMessageMarshaling, RegistryFillsOnceWhenThreadsConstructTogether) {
  std::vector<unsigned char> blocks[2];
  std::thread threads[2];
  for (int t = 0; t < 2; ++t) {
    threads[t] = std::thread([&blocks, t] {
      // Each thread has its own marshaler and block, so the static registry is the only state the
      // threads share.
      VNAMessageMarshaling m(VNAMessageMarshaling::STORE, blocks[t]);
      const VNAMessageText text("hello");
      m.WriteToBuffer(&text);
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Equal blocks mean both threads wrote the same index for the text message.
  EXPECT_EQ(blocks[0], blocks[1]);
  EXPECT_EQ(VNAMessageMarshaling::sm_vector.size(), 3u);
}

TEST(VNAMessageMarshaling, StoringEmptiesTheBlockAndWritesAtTheCursorDroppingWhatFollows) {
  std::vector<unsigned char> block = {9, 9, 9};
  VNAMessageMarshaling m(VNAMessageMarshaling::STORE, block);
  EXPECT_TRUE(m.IsStoring());
  EXPECT_TRUE(block.empty());
  const unsigned char bytes[] = {1, 2, 3, 4};
  m.WriteToBuffer(bytes, 0);
  EXPECT_TRUE(block.empty());
  m.WriteToBuffer(bytes, 2);
  // The copy shares the block and its cursor, 2, but moves on its own from here.
  VNAMessageMarshaling fork(m);  // same vector, same cursor
  m.WriteToBuffer(bytes, 4);
  EXPECT_EQ(block, (Bytes{1, 2, 1, 2, 3, 4}));
  // The fork's cursor is still 2, so its one byte replaces the 1 there and drops the four bytes
  // after it, giving {1, 2, 4} and cursor 3.
  fork.WriteToBuffer(bytes + 3, 1);
  EXPECT_EQ(block, (Bytes{1, 2, 4}));
  EXPECT_EQ(fork.GetPosition(), 3u);

  // Every operation other than STORE reads, and leaves the block as it is.
  for (int op : {1, 2, -1}) {
    // The list includes -1, a value outside the enum, which also counts as reading.
    Bytes data = {5};
    EXPECT_FALSE(
        VNAMessageMarshaling(static_cast<VNAMessageMarshaling::OPERATION>(op), data).IsStoring());
    EXPECT_EQ(data, Bytes{5});
  }
}

TEST(VNAMessageMarshaling, StringsAreLengthPrefixedAndReadBackInOrder) {
  std::vector<unsigned char> block;
  VNAMessageMarshaling store(VNAMessageMarshaling::STORE, block);
  store.WriteToBuffer(std::string());
  store.WriteToBuffer(std::string("abc"));
  // The length prefix lets an embedded NUL through: 2, 0, 0, 0, then 0 and 'z'.
  store.WriteToBuffer(std::string("\0z", 2));
  EXPECT_EQ(block, (Bytes{0, 0, 0, 0, 3, 0, 0, 0, 'a', 'b', 'c', 2, 0, 0, 0, 0, 'z'}));

  VNAMessageMarshaling load(VNAMessageMarshaling::LOAD, block);
  std::string s = "old";
  load.ReadFromBuffer(s);
  EXPECT_EQ(s, "");
  EXPECT_EQ(load.GetPosition(), 4u);
  load.ReadFromBuffer(s);
  EXPECT_EQ(s, "abc");
  load.ReadFromBuffer(s);
  EXPECT_EQ(s, std::string("\0z", 2));
  EXPECT_EQ(load.GetPosition(), block.size());
}

TEST(VNAMessageMarshaling, ShortReadsLeaveTheTargetAndTheCursor) {
  std::vector<unsigned char> block = {1, 2, 3};
  VNAMessageMarshaling m(VNAMessageMarshaling::LOAD, block);
  unsigned char value[4] = {7, 7, 7, 7};
  m.ReadFromBuffer(value, 4);
  EXPECT_EQ(Bytes(value, value + 4), (Bytes{7, 7, 7, 7}));
  std::string s = "old";
  // Three bytes cannot hold a 4-byte length, so the string is cleared rather than kept, yet the
  // cursor stays at 0.
  m.ReadFromBuffer(s);
  EXPECT_EQ(s, "");
  EXPECT_EQ(m.GetPosition(), 0u);
  // Exactly three bytes remain, so all three are copied and value[3] keeps its 7.
  m.ReadFromBuffer(value, 3);
  EXPECT_EQ(Bytes(value, value + 4), (Bytes{1, 2, 3, 7}));
  m.ReadFromBuffer(value, 1);  // nothing left
  EXPECT_EQ(m.GetPosition(), 3u);

  // A length beyond the bytes after it: the string stays empty and nothing is consumed.
  for (std::uint32_t length : {4u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
    std::vector<unsigned char> lying = Golden().Put(length).Append({'a', 'b', 'c'}).bytes;
    VNAMessageMarshaling reader(VNAMessageMarshaling::LOAD, lying);
    s = "old";
    reader.ReadFromBuffer(s);
    EXPECT_EQ(s, "");
    EXPECT_EQ(reader.GetPosition(), 0u) << length;
  }
}

TEST(VNAMessageMarshaling, ObjectIndicesOutsideTheRegistryConsumeFourBytesAndGiveNothing) {
  for (std::int32_t index : {3, 7, -1, 0x7FFFFFFF}) {
    std::vector<unsigned char> block = Golden().Put(index).Put<std::int16_t>(2).bytes;
    VNAMessageMarshaling m(VNAMessageMarshaling::LOAD, block);
    boost::shared_ptr<VNAMarshalObject> p(new VNAMessageText("held"));
    // The index is read and consumed, but no entry matches it, so the held object is released and
    // the trailing 2 stays unread.
    m.ReadFromBuffer(p);
    EXPECT_FALSE(p) << index;
    EXPECT_EQ(m.GetPosition(), 4u);
  }
  std::vector<unsigned char> shortBlock = {0, 0, 0};
  VNAMessageMarshaling m(VNAMessageMarshaling::LOAD, shortBlock);
  boost::shared_ptr<VNAMarshalObject> p(new VNAMessageText("held"));
  // With too few bytes for an index, the pointer is still emptied and nothing is consumed.
  m.ReadFromBuffer(p);
  EXPECT_FALSE(p);
  EXPECT_EQ(m.GetPosition(), 0u);
}

TEST(VNAMessageMarshaling, UnregisteredClassesAndNullWriteNothing) {
  std::vector<unsigned char> block;
  VNAMessageMarshaling m(VNAMessageMarshaling::STORE, block);
  const UnregisteredMessage unknown;
  m.WriteToBuffer(&unknown);
  m.WriteToBuffer(static_cast<const VNAMarshalObject*>(nullptr));
  EXPECT_TRUE(block.empty());
  EXPECT_EQ(m.GetPosition(), 0u);
}

}  // namespace
}  // namespace vna_interprocess
