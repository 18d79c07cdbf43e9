/*
 * Pins the wire form of the event, error and text messages as VNAMessageMarshaling writes and
 * reads them. Marshaled stores one message into a fresh block, and Unmarshaled reads objects back
 * until one comes back empty. With these helpers the tests compare golden bytes, round trips
 * through mixed blocks, the id a loaded message ends up with, the UTF-8 form of error text, and
 * what cut or byte-flipped blocks yield. SameMessage compares two messages by class and by
 * marshaled bytes.
 */
#include <gtest/gtest.h>

#include "lumen/interprocess.h"
#include "golden_bytes.h"

namespace vna_interprocess {
namespace {

using LumenUtility::testutil::Bytes;
using LumenUtility::testutil::Golden;

Bytes Marshaled(const VNAMarshalObject& message) {
  std::vector<unsigned char> block;
  VNAMessageMarshaling m(VNAMessageMarshaling::STORE, block);
  m.WriteToBuffer(&message);
  return block;
}

// The messages a reader rebuilds from `block`, reading objects until one comes back empty.
std::vector<boost::shared_ptr<VNAMarshalObject>> Unmarshaled(std::vector<unsigned char>& block) {
  VNAMessageMarshaling m(VNAMessageMarshaling::LOAD, block);
  std::vector<boost::shared_ptr<VNAMarshalObject>> messages;
  for (;;) {
    boost::shared_ptr<VNAMarshalObject> p;
    m.ReadFromBuffer(p);
    // An empty pointer ends the loop, and both a short block and an index outside the registry
    // give one.
    if (!p) return messages;
    messages.push_back(p);
  }
}

// Messages are equal when they marshal alike: marshal writes every field, the id included.
bool SameMessage(const VNAMarshalObject& a, const VNAMarshalObject& b) {
  return typeid(a) == typeid(b) && Marshaled(a) == Marshaled(b);
}

TEST(VNAMessages, GoldenBytesOfEachMessage) {
  // A 4-byte index 0, a 2-byte id 2 and three 32-bit fields make 4 + 2 + 12 = 18 bytes.
  const Bytes event = Marshaled(VNAMessageEvent(0x01020304, 5, 0xFFFFFFFF));
  EXPECT_EQ(event.size(), 18u);
  EXPECT_EQ(event, Golden()
                       .Put<std::int32_t>(0)
                       .Put<std::int16_t>(2)
                       .Put<std::uint32_t>(0x01020304)
                       .Put<std::uint32_t>(5)
                       .Put<std::uint32_t>(0xFFFFFFFF)
                       .bytes);
  // Index 1, id 3, the three fields 5, 6 and 7, then a 4-byte text length of 0 make 22 bytes.
  EXPECT_EQ(Marshaled(VNAMessageError(5, 6, 7)),
            (Bytes{1, 0, 0, 0, 3, 0, 5, 0, 0, 0, 6, 0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0}));
  // The two wide characters go out as three UTF-8 bytes, so the length is 3.
  EXPECT_EQ(
      Marshaled(VNAMessageError(1, 0, 0, L"\u00b0C")),
      (Bytes{1, 0, 0, 0, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0, 0xC2, 0xB0, 'C'}));
  EXPECT_EQ(Marshaled(VNAMessageText("abc")), (Bytes{2, 0, 0, 0, 4, 0, 3, 0, 0, 0, 'a', 'b', 'c'}));
  EXPECT_EQ(Marshaled(VNAMessageEvent()),
            Golden().Put<std::int32_t>(0).Put<std::int16_t>(2).Append(Bytes(12, 0)).bytes);
}

TEST(VNAMessages, BlocksOfSeveralItemsReadBackInTheWritersOrder) {
  const VNAMessageError error(0xE8080882, 1, 2, L"Port 2 overload");
  const VNAMessageEvent event(40, 41, 42);
  // 300 characters need more than the lowest byte of the 4-byte length.
  const VNAMessageText text(std::string(300, 't'));

  std::vector<unsigned char> block;
  VNAMessageMarshaling store(VNAMessageMarshaling::STORE, block);
  store.WriteToBuffer(&error);
  // A bare string carries no index, so the reader has to ask for a string at this same point in
  // the order.
  store.WriteToBuffer(std::string("between"));
  store.WriteToBuffer(&event);
  store.WriteToBuffer(&text);

  VNAMessageMarshaling load(VNAMessageMarshaling::LOAD, block);
  boost::shared_ptr<VNAMarshalObject> p;
  std::string between;
  load.ReadFromBuffer(p);
  ASSERT_TRUE(p);
  EXPECT_TRUE(SameMessage(*p, error));
  load.ReadFromBuffer(between);
  EXPECT_EQ(between, "between");
  for (const VNAMarshalObject* expected : {static_cast<const VNAMarshalObject*>(&event),
                                           static_cast<const VNAMarshalObject*>(&text)}) {
    load.ReadFromBuffer(p);
    ASSERT_TRUE(p);
    EXPECT_TRUE(SameMessage(*p, *expected));
  }
  EXPECT_EQ(load.GetPosition(), block.size());
}

TEST(VNAMessages, AMessageKeepsItsClassIdWhateverTheDataSays) {
  // Index 0 (an event) with id bytes 3.
  std::vector<unsigned char> block =
      Golden().Put<std::int32_t>(0).Put<std::int16_t>(3).Append(Bytes(12, 0)).bytes;
  const auto messages = Unmarshaled(block);
  ASSERT_EQ(messages.size(), 1u);
  const auto* event = dynamic_cast<const VNAMessageEvent*>(messages[0].get());
  ASSERT_NE(event, nullptr);
  // The event's id stays 2 although the data held 3.
  EXPECT_EQ(event->get_id(), 2);

  // Only id 1 takes the id from the data, and only when its 2 bytes are there.
  std::vector<unsigned char> id = Golden().Put<std::int16_t>(-5).bytes;
  VNAMessageMarshaling m(VNAMessageMarshaling::LOAD, id);
  // Id 1 takes -5 from the data and consumes its 2 bytes.
  EXPECT_EQ(VNAMessageBase(1, m).get_id(), -5);
  EXPECT_EQ(VNAMessageBase(1, m).get_id(), 1);  // nothing left
  VNAMessageMarshaling again(VNAMessageMarshaling::LOAD, id);
  // Any other id keeps its own value, yet its 2 bytes are still consumed, as the position shows.
  EXPECT_EQ(VNAMessageBase(7, again).get_id(), 7);
  EXPECT_EQ(again.GetPosition(), 2u);
}

TEST(VNAMessages, ExtraTextIsUtf8AndMalformedBytesReadAsReplacements) {
  VNAMessageError error(1, 2, 3, L"\u00e9 \U0001F4E1");
  // Set from wide text, the extra text is stored as UTF-8: two bytes for the accented letter and
  // four for the character beyond 16 bits.
  EXPECT_EQ(error.get_ExtraText(), "\xC3\xA9 \xF0\x9F\x93\xA1");
  EXPECT_EQ(error.get_ExtraTextAsCString(), L"\u00e9 \U0001F4E1");
  // A lone 0xB0 byte starts no UTF-8 sequence, so reading it back gives one replacement character
  // followed by 'C'.
  error.set_ExtraText(
      std::string("\xB0"
                  "C"));
  EXPECT_EQ(error.get_ExtraTextAsCString(), L"\uFFFDC");
}

// Reads a valid block of three messages cut short or with flipped bytes: every read stays
// inside the block and yields registered messages only; a cut block yields the whole
// messages before the cut and then at most one whose missing fields are 0 or empty.
class CorruptedMessageBlock : public ::testing::Test {
 protected:
  CorruptedMessageBlock() {
    // m_valid is rebuilt for every test from the three members, which are initialized before this
    // body runs.
    VNAMessageMarshaling m(VNAMessageMarshaling::STORE, m_valid);
    for (const VNAMarshalObject* message : {static_cast<const VNAMarshalObject*>(&m_event),
                                            static_cast<const VNAMarshalObject*>(&m_error),
                                            static_cast<const VNAMarshalObject*>(&m_text)}) {
      m.WriteToBuffer(message);
    }
  }

  // The event takes 18 bytes, the error 28 (22 plus 6 of text) and the text 16 (10 plus 6), 62 in
  // all.
  VNAMessageEvent m_event{11, 12, 13};
  VNAMessageError m_error{21, 22, 23, L"twenty"};
  VNAMessageText m_text{"thirty"};
  std::vector<unsigned char> m_valid;
};

TEST_F(CorruptedMessageBlock, ACutBlockGivesTheWholeMessagesBeforeTheCut) {
  // Messages span bytes 0-17 (event), 18-45 (error, its text from 40) and 46-61 (text).
  ASSERT_EQ(m_valid.size(), 62u);
  for (std::size_t length = 0; length <= m_valid.size(); ++length) {
    std::vector<unsigned char> cut(m_valid.begin(), m_valid.begin() + length);
    const auto messages = Unmarshaled(cut);
    // Whole messages end at 18, 46 and 62. A cut at 40, for example, gives one whole event and
    // perhaps a partial error.
    const std::size_t whole = (length >= 18) + (length >= 46) + (length >= 62);
    ASSERT_GE(messages.size(), whole) << length;
    ASSERT_LE(messages.size(), whole + 1) << length;
    const VNAMarshalObject* originals[] = {&m_event, &m_error, &m_text};
    for (std::size_t i = 0; i < whole; ++i) {
      EXPECT_TRUE(SameMessage(*messages[i], *originals[i])) << length << " " << i;
    }
    if (messages.size() > whole) {
      const VNAMarshalObject& partial = *messages.back();
      // A partial message is of the class whose index was read before the cut.
      EXPECT_EQ(typeid(partial), typeid(*originals[whole])) << length;
      if (const auto* e = dynamic_cast<const VNAMessageError*>(&partial)) {
        EXPECT_TRUE(e->get_ExtraText().empty()) << length;  // its text is cut
        // Hint2 is the error's third field, at bytes 32 to 35, so it is only read when the length
        // is 36 or more.
        EXPECT_EQ(e->get_Hint2(), length >= 36 ? 23u : 0u) << length;
      }
    }
  }
}

TEST_F(CorruptedMessageBlock, FlippedBytesGiveRegisteredMessagesOrNothing) {
  // Every offset of the 62 bytes is tried with all bits, then the top bit, then the bottom bit
  // flipped.
  for (std::size_t offset = 0; offset < m_valid.size(); ++offset) {
    for (unsigned char mask : {0xFF, 0x80, 0x01}) {
      std::vector<unsigned char> bytes = m_valid;
      bytes[offset] ^= mask;
      const auto messages = Unmarshaled(bytes);
      EXPECT_LE(messages.size(), bytes.size() / 4) << offset;  // each takes its 4-byte index
      for (const auto& p : messages) {
        EXPECT_TRUE(dynamic_cast<const VNAMessageBase*>(p.get())) << offset;
      }
    }
  }
}

}  // namespace
}  // namespace vna_interprocess
