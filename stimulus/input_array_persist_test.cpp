/*
 * Checks InputArray's three persisted forms against hand-built golden bytes, through round trips,
 * and against truncated, bit-flipped and single-field corruptions. The forms are the packed record
 * of SaveData and RecallData, the byte-buffer Archive of Serialize, and the CArchive stream
 * operators over a CMemFile. Save and Recall pick the path from a Form, so every check runs the
 * same way for each form. A rejected record must throw a LumenException with a bounds or
 * unknown-version code, or, in the CArchive form, an end-of-file CArchiveException. It must also
 * leave the target array exactly as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "lumen/platform/archive.h"
#include "lumen/platform/lumen_exception.h"
#include "lumen/platform/mem_file.h"
#include "lumen/stimulus/archive.h"
#include "lumen/stimulus/input_array.h"
#include "golden_bytes.h"

namespace LumenUtility {
namespace {

using testutil::Bytes;
using testutil::Golden;

enum class Form { kPacked, kArchive, kMfc };

// The packed path asks for the size with a null buffer, then writes into a buffer of that size and
// expects the same count back.
Bytes Save(Form form, InputArray a) {
  Bytes bytes;
  switch (form) {
    case Form::kPacked:
      bytes.resize(a.SaveData(nullptr, 0));
      EXPECT_EQ(a.SaveData(bytes.data(), static_cast<int>(bytes.size())), bytes.size());
      break;
    case Form::kArchive: {
      Archive ar(bytes, false);
      a.Serialize(ar);
      break;
    }
    case Form::kMfc: {
      CMemFile file;
      CArchive ar(&file, CArchive::store);
      ar << a;
      // Close comes before Detach, so the stored record is complete when the file's bytes are
      // taken.
      ar.Close();
      bytes = file.Detach();
      break;
    }
  }
  return bytes;
}

// Recalls `bytes` into `target`. The bytes sit in a block of exactly their size, so that a
// read past them is a sanitizer finding.
void Recall(Form form, const Bytes& bytes, InputArray& target) {
  const std::size_t size = bytes.size();
  // An empty record still gets a one-byte block so that the pointer handed on is valid; the size
  // passed on stays 0.
  std::unique_ptr<unsigned char[]> exact(new unsigned char[size ? size : 1]);
  if (size) std::memcpy(exact.get(), bytes.data(), size);
  switch (form) {
    case Form::kPacked:
      target.RecallData(exact.get(), static_cast<int>(size));
      break;
    case Form::kArchive: {
      // The Archive path reads from its own vector copy, so the exact-size block guards only the
      // packed and CArchive paths.
      Bytes buffer(exact.get(), exact.get() + size);
      Archive ar(buffer, true);
      target.Serialize(ar);
      break;
    }
    case Form::kMfc: {
      CMemFile file(exact.get(), size);
      CArchive ar(&file, CArchive::load);
      ar >> target;
      break;
    }
  }
}

// LIN 1..10 (10 points) and ARB 11, 12.
InputArray LinearThenArbitrary() {
  InputArray a(1, 10, 10, Linear);
  a.push_back(Segment(std::vector<double>{11, 12}));
  return a;
}

// Builds a packed segment header of size, version 1, start, stop, point count and type, which is
// 32 bytes; an arbitrary segment adds 8 bytes per point after it.
Bytes PackedSegment(int size, double start, double stop, unsigned n, int type) {
  return Golden().Put(size).Put(1).Put(start).Put(stop).Put(n).Put(type).bytes;
}

// The archive segment header is 2 + 8 + 8 + 4 + 1 = 23 bytes and has no size field.
Bytes ArchivedSegment(double start, double stop, unsigned n, std::uint8_t type) {
  return Golden().Put<std::uint16_t>(1).Put(start).Put(stop).Put(n).Put(type).bytes;
}

TEST(InputArrayPersist, PackedGoldenBytes) {
  // The header holds record size 100, version 1, total points 12, two segments, and 80 segment
  // bytes: the 32-byte linear record plus the 48-byte arbitrary one, so 20 + 80 = 100.
  const Bytes expected = Golden()
                             .Put(100)
                             .Put(1)
                             .Put(12u)
                             .Put(2u)
                             .Put(80)
                             .Append(PackedSegment(32, 1, 10, 10, Linear))
                             .Append(PackedSegment(48, 0, 0, 2, Arbitrary))
                             .Put(11.0)
                             .Put(12.0)
                             .bytes;
  EXPECT_EQ(Save(Form::kPacked, LinearThenArbitrary()), expected);
  EXPECT_EQ(Save(Form::kPacked, InputArray()), Golden().Put(20).Put(1).Put(0).Put(0).Put(0).bytes);
  // The buffer is one byte short of the 100 needed, so SaveData returns 0.
  Bytes small(99);
  EXPECT_EQ(LinearThenArbitrary().SaveData(small.data(), 99), 0);
}

TEST(InputArrayPersist, ArchiveGoldenBytes) {
  // The record is the version, the segment count, two 23-byte segment headers, then the arbitrary
  // segment's byte count 16 (8 for each of its 2 points) and the points themselves: 72 bytes.
  const Bytes expected = Golden()
                             .Put<std::uint16_t>(1)
                             .Put(2u)
                             .Append(ArchivedSegment(1, 10, 10, Linear))
                             .Append(ArchivedSegment(0, 0, 2, Arbitrary))
                             .Put(16u)
                             .Put(11.0)
                             .Put(12.0)
                             .bytes;
  EXPECT_EQ(Save(Form::kArchive, LinearThenArbitrary()), expected);
  EXPECT_EQ(Save(Form::kArchive, InputArray()), Golden().Put<std::uint16_t>(1).Put(0u).bytes);
}

TEST(InputArrayPersist, MfcGoldenBytesWriteTheWholeSharedVectorWithTheOffset) {
  // The record is the version, total 12 and segment count 2. Next comes a 28-byte linear segment:
  // version, start, stop, 10 points and type 0. Then comes the arbitrary segment's 28-byte header
  // with type 3. Its tail holds a stored point vector's length and values, followed by the
  // segment's offset into that vector.
  auto expected = [](const Bytes& arbitraryTail) {
    return Golden()
        .Put(1)
        .Put(12)
        .Put(2)
        .Put(1)
        .Put(1.0)
        .Put(10.0)
        .Put(10)
        .Put(0)
        .Put(1)
        .Put(0.0)
        .Put(0.0)
        .Put(2)
        .Put(3)
        .Append(arbitraryTail)
        .bytes;
  };
  // Unflattened, the arbitrary segment stores just its own 2 points at offset 0.
  EXPECT_EQ(Save(Form::kMfc, LinearThenArbitrary()),
            expected(Golden().Put(2).Put(11.0).Put(12.0).Put(0).bytes));
  InputArray flattened = LinearThenArbitrary();
  flattened.GetRawArray();  // the arbitrary segment now views points 10 and 11 of 12
  Golden shared;
  shared.Put(12);
  for (int i = 1; i <= 12; ++i) shared.Put(static_cast<double>(i));
  const Bytes bytes = Save(Form::kMfc, flattened);
  // Flattened, the tail is the whole 12-point vector plus offset 10, which is 4 + 96 + 4 = 104
  // bytes.
  EXPECT_EQ(bytes, expected(shared.Put(10).bytes));

  InputArray back;
  Recall(Form::kMfc, bytes, back);  // each arbitrary segment gets its own copy and offset
  EXPECT_EQ(back.GetSegments()[1].GetArray(), (std::vector<double>{11, 12}));
  // Saving the recalled array gives the same bytes, so the 12-point copy and offset 10 survive the
  // trip.
  EXPECT_EQ(Save(Form::kMfc, back), bytes);
  EXPECT_EQ(Save(Form::kMfc, InputArray()), Golden().Put(1).Put(0).bytes);
}

TEST(InputArrayPersist, EveryFormRoundTrips) {
  // Four segments: linear, arbitrary, an 11-point log segment and a 3-point fixed one, flattened
  // so that the CArchive form writes the shared vector.
  InputArray flattened = LinearThenArbitrary();
  flattened.push_back(Segment(1e6, 1e9, 11, Log));
  flattened.push_back(Segment(-7.5, 3));
  flattened.GetRawArray();
  for (Form form : {Form::kPacked, Form::kArchive, Form::kMfc}) {
    for (const InputArray& a : {InputArray(), LinearThenArbitrary(), flattened}) {
      // The target starts as a 3-point array of 42.0 with its own flattened cache, which every
      // recall must replace.
      InputArray back(42.0, 3);
      back.GetRawArray();  // a stale flattened cache must not survive the recall
      Recall(form, Save(form, a), back);
      EXPECT_EQ(back.size(), a.size());
      EXPECT_EQ(back.NumSegments(), a.NumSegments());
      EXPECT_EQ(back.GetArray(), a.GetArray());
      EXPECT_EQ(std::vector<double>(back.GetRawArray(), back.GetRawArray() + back.size()),
                a.GetArray());
    }
  }
}

TEST(InputArrayPersist, MfcOperatorsFollowTheArchivesMode) {
  CMemFile file;
  CArchive storing(&file, CArchive::store);
  InputArray a = LinearThenArbitrary();
  // Using >> on a storing archive gives the same bytes as <<.
  storing >> a;  // writes, because the archive is storing
  storing.Close();
  EXPECT_EQ(file.GetData(), Save(Form::kMfc, a));
}

TEST(InputArrayPersist, PackedVersionBelowOneChangesNothingAndZeroTotalEmpties) {
  Bytes bytes = Save(Form::kPacked, LinearThenArbitrary());
  // Byte 4 is the low byte of the version field, so the record now reads as version 0.
  bytes[4] = 0;
  InputArray a(3.0, 2);
  // Version 0 still reports the declared 100 bytes as read, yet it leaves the array unchanged.
  EXPECT_EQ(a.RecallData(bytes.data(), static_cast<int>(bytes.size())), 100);
  EXPECT_EQ(a, InputArray(3.0, 2));
  bytes[4] = 1;
  std::memset(bytes.data() + 8, 0, 4);  // total count 0: no segments, whatever follows
  // A zero total empties the array, while the whole 100-byte record still counts as read.
  EXPECT_EQ(a.RecallData(bytes.data(), static_cast<int>(bytes.size())), 100);
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.NumSegments(), 0u);
}

// Reads corrupted copies of a valid record in one form: every failure must be a documented
// error that leaves the target as it was.
class CorruptedRecord : public ::testing::TestWithParam<Form> {
 protected:
  // The record holds three segments, all flattened: linear, a 2-point fixed 5.0 inserted at index
  // 1, and arbitrary. In packed form it is 20 + 32 + 32 + 48 = 132 bytes.
  CorruptedRecord() {
    InputArray a = LinearThenArbitrary();
    a.insert(Segment(5.0, 2), 1);
    a.GetRawArray();
    m_valid = Save(GetParam(), a);
  }

  // "" when `bytes` recall, else the error's first message (or "endOfFile" for the archive
  // exception the MFC form passes through).
  std::wstring Outcome(const Bytes& bytes) {
    // The sentinel is a single 4-point segment, so a partly recalled target would differ from it.
    const InputArray sentinel(-1.0, 4);
    InputArray target = sentinel;
    std::wstring outcome;
    try {
      Recall(GetParam(), bytes, target);
      std::uint64_t sum = 0;
      // An accepted record must have segment sizes that sum to the array's total.
      for (const Segment& s : target.GetSegments()) sum += s.size();
      EXPECT_EQ(sum, target.size());
      return L"";
    } catch (const LumenException& e) {
      EXPECT_TRUE(e.GetCode() == LUMEN_E_BOUNDS || e.GetCode() == LUMEN_E_UNKNOWN_VERSION);
      // Unknown-version errors may carry no message, so they get a placeholder that cannot be
      // mistaken for the empty text of acceptance.
      outcome = e.GetMessage().empty() ? L"(no message)" : e.GetMessage();
    } catch (const CArchiveException& e) {
      EXPECT_EQ(GetParam(), Form::kMfc);
      EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
      outcome = L"endOfFile";
    }
    EXPECT_EQ(target.NumSegments(), 1u);
    EXPECT_EQ(target, sentinel);
    return outcome;
  }

  Bytes m_valid;
};

TEST_P(CorruptedRecord, EveryTruncationIsRejected) {
  ASSERT_EQ(Outcome(m_valid), L"");
  // Every proper prefix, from 0 bytes up to one byte short of the record, must fail.
  for (std::size_t length = 0; length < m_valid.size(); ++length) {
    const std::wstring outcome = Outcome(Bytes(m_valid.begin(), m_valid.begin() + length));
    switch (GetParam()) {
      case Form::kPacked:
        // Packed prefixes shorter than 20 bytes fail on the header; longer ones fail because the
        // stored size 132 exceeds the bytes present.
        EXPECT_EQ(outcome, length < 20 ? L"InputArray packed record: " + std::to_wstring(length) +
                                             L" bytes are fewer than its 20-byte header"
                                       : L"InputArray packed record: record size 132 is not "
                                         L"between 20 and the " +
                                             std::to_wstring(length) + L" bytes there are")
            << length;
        break;
      case Form::kArchive:
        EXPECT_EQ(outcome, L"Archive Exception: Attempt to read beyond end of buffer.") << length;
        break;
      case Form::kMfc:
        EXPECT_EQ(outcome, L"endOfFile") << length;
        break;
    }
  }
}

TEST_P(CorruptedRecord, FlippedBytesAreReadOrRejectedCleanly) {
  int rejected = 0;
  for (std::size_t offset = 0; offset < m_valid.size(); ++offset) {
    // Each byte is flipped wholly, in its top bit and in its bottom bit, which gives three tries
    // per offset. A try may be accepted, but only with consistent segment sizes.
    for (unsigned char mask : {0xFF, 0x80, 0x01}) {
      Bytes bytes = m_valid;
      bytes[offset] ^= mask;
      rejected += !Outcome(bytes).empty();
    }
  }
  // At least one of the flips must trip a check.
  EXPECT_GT(rejected, 0);
}

INSTANTIATE_TEST_SUITE_P(AllForms, CorruptedRecord,
                         ::testing::Values(Form::kPacked, Form::kArchive, Form::kMfc));

// One field of a valid record set to another value, and the error it gives.
struct FieldCase {
  Form form;
  std::size_t offset;
  std::size_t width;  // bytes
  // Only the value's low `width` bytes are copied, so 7 with width 1 writes the single byte 0x07
  // in the little-endian layout the golden bytes use.
  std::int32_t value;
  // Empty stands for an unknown-version error, which carries no message and the code
  // LUMEN_E_UNKNOWN_VERSION; any other message goes with LUMEN_E_BOUNDS.
  std::wstring message;
};

class CorruptedField : public ::testing::TestWithParam<FieldCase> {};

TEST_P(CorruptedField, GivesItsError) {
  const FieldCase& c = GetParam();
  Bytes bytes = Save(c.form, LinearThenArbitrary());
  std::memcpy(bytes.data() + c.offset, &c.value, c.width);
  InputArray target(-1.0, 4);
  try {
    Recall(c.form, bytes, target);
    ADD_FAILURE() << "accepted";
  } catch (const LumenException& e) {
    EXPECT_EQ(e.GetMessage(), c.message);
    EXPECT_EQ(e.GetCode(), c.message.empty() ? LUMEN_E_UNKNOWN_VERSION : LUMEN_E_BOUNDS);
  }
  // Whatever field failed, the target keeps its 4-point fixed segment.
  EXPECT_EQ(target, InputArray(-1.0, 4));
}

// Offsets in the packed record of LIN 1..10, ARB 11, 12: header 0-19, the linear segment
// 20-51, the arbitrary one 52-99. In the archive form: header 0-5, segments from 6 and 29.
// In the MFC form: version 0, total 4, count 8, linear segment 12-39, arbitrary 40-91.
INSTANTIATE_TEST_SUITE_P(
    EachCheck, CorruptedField,
    ::testing::Values(
        FieldCase{Form::kPacked, 0, 4, 101,
                  L"InputArray packed record: record size 101 is not "
                  L"between 20 and the 100 bytes there are"},
        FieldCase{Form::kPacked, 16, 4, 81,
                  L"InputArray packed record: segment byte count 81 does "
                  L"not fit record size 100"},
        FieldCase{Form::kPacked, 12, 4, 3,
                  L"InputArray packed record: 3 segments cannot fit in 80 "
                  L"bytes"},
        FieldCase{Form::kPacked, 8, 4, 13,
                  L"InputArray packed record: total point count 13 is not "
                  L"the segments' 12"},
        FieldCase{Form::kPacked, 24, 4, 0, L"Unhandled recall version in InputArray Segment"},
        FieldCase{Form::kPacked, 48, 4, 4,
                  L"InputArray Segment packed record: segment type 4 is "
                  L"not 0 to 3"},
        FieldCase{Form::kPacked, 76, 4, 3,
                  L"InputArray Segment packed record: record size 48 does "
                  L"not hold 56 bytes"},
        FieldCase{Form::kPacked, 52, 4, 40,
                  L"InputArray Segment packed record: record size 40 does "
                  L"not hold 48 bytes"},
        FieldCase{Form::kArchive, 0, 2, 2, L"InputArray version not recognized"},
        FieldCase{Form::kArchive, 6, 2, 3, L"InputArray::Segment serialization failed."},
        FieldCase{Form::kArchive, 51, 1, 7,
                  L"InputArray::Segment archive record: segment type 7 "
                  L"is not 0 to 3"},
        FieldCase{Form::kArchive, 52, 4, 17,
                  L"InputArray::Segment archive record: byte count 17 "
                  L"is not 8 x 2 points"},
        FieldCase{Form::kMfc, 0, 4, 2, L""}, FieldCase{Form::kMfc, 40, 4, 2, L""},
        FieldCase{Form::kMfc, 4, 4, 13,
                  L"InputArray MFC record: total point count 13 is not the "
                  L"segments' 12"},
        FieldCase{Form::kMfc, 8, 4, -1, L"InputArray MFC record: segment count -1"},
        FieldCase{Form::kMfc, 88, 4, 1,
                  L"InputArray MFC record: offset 1 and 2 points pass the 2 "
                  L"stored"},
        FieldCase{Form::kMfc, 64, 4, 5, L"InputArray MFC record: segment type 5 is not 0 to 3"},
        FieldCase{Form::kMfc, 68, 4, -3, L"InputArray MFC record: point vector length -3"}));

}  // namespace
}  // namespace LumenUtility
