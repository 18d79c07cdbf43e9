/*
 * Tests the DataCapture singleton, which lays data requests out as consecutive float regions,
 * commits them to a named shared-memory block, and fills each region from a registered measurement
 * when its channel reports done. Every test runs Create and Initialize first, registers
 * FakeMeasurement objects under the measurement host category, adds requests, commits them through
 * Commit, and reads the block back through FileMappingReader. Commit pre-fills every block with
 * kUntouched, so a region the service skipped shows that value rather than zero. TearDown destroys
 * the service and checks that none of the committed names is left in the shared-memory namespace.
 */
#include "lumen/capture/data_capture.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <boost/make_shared.hpp>
#include <string>
#include <vector>

#include "capture/shm_test_util.h"
#include "lumen/capture/file_mapping_reader.h"
#include "lumen/data/data_matrix.h"
#include "lumen/util/host_interfaces.h"
#include "lumen/util/host_object.h"
#include "thrown_code.h"

namespace LumenUtility {
namespace {

using testutil::BlockNameExists;
using testutil::ThrownCode;
using testutil::UniqueBlockName;

// A measurement of the host: what the service asks for, and what it was asked.
class FakeMeasurement : public Interface::IGetSetData {
 public:
  // Records the kind and format the service passed, so tests can check which trace was asked for,
  // then hands back the preset formatted values whatever was asked.
  void GetFormattedData(int kind, int format, std::vector<float>& out) override {
    askedKind = kind;
    askedFormat = format;
    out = formatted;
  }
  int GetFormat() override { return format; }
  boost::shared_ptr<DataMatrix> GetCalData() override { return cal; }
  // With hasComplex false the service receives a null pointer, which stands for a measurement
  // without complex data.
  void GetComplexData(const std::vector<TsComplex>*& out) override {
    out = hasComplex ? &complex : nullptr;
  }

  int format = 1;
  std::vector<float> formatted;
  boost::shared_ptr<DataMatrix> cal;
  std::vector<TsComplex> complex;
  bool hasComplex = true;
  // -1 means the service never called GetFormattedData; the skipped-format test relies on it
  // staying -1.
  int askedKind = -1;
  int askedFormat = -1;
};

// No fill in these tests writes this value, so writing it over each new block lets untouched
// regions be told apart from zeros.
constexpr float kUntouched = -7.0f;

// A service per test, its measurements registered under category 1, and nothing left in the
// shared-memory namespace afterwards.
class DataCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataCapture::Create();
    DataCapture::Instance().Initialize();
  }
  // Destroying the service removes the blocks it committed, which the last loop checks for each
  // name Commit handed out; all three measurements are unregistered whether or not a test
  // registered them.
  void TearDown() override {
    DataCapture::Destroy();
    for (FakeMeasurement& m : m_measurements)
      RemoveHostObject<Interface::IGetSetData>(kHostCategoryMeasurement, &m);
    for (const std::wstring& name : m_names) EXPECT_FALSE(BlockNameExists(name));
  }

  DataCapture& Service() { return DataCapture::Instance(); }

  // Measurement `number` (1 to 3) as the host would register it.
  FakeMeasurement& Measurement(int number) {
    // Registers the array element at number - 1, so every call with the same number returns and
    // re-registers the same object.
    RegisterHostObject<Interface::IGetSetData>(kHostCategoryMeasurement, number,
                                               &m_measurements[number - 1]);
    return m_measurements[number - 1];
  }

  // Commits the pending requests under a fresh name and fills the block with kUntouched.
  std::wstring Commit(const std::string& tag) {
    const std::wstring name = UniqueBlockName(tag);
    m_names.push_back(name);
    // The size is read before committing, since the commit empties the pending list and
    // ComputeSizeOfPending reads 0 afterwards.
    const std::uint32_t floats = Service().ComputeSizeOfPending();
    Service().CommitDataRequest(name);
    // A second view of the service's block under the same name; it closes on return while the
    // service keeps the name alive.
    FileMappingWithView<float> view(name, floats);
    for (std::uint32_t k = 0; k < floats; ++k) *view.GetPtr(k) = kUntouched;
    return name;
  }

  static std::vector<float> Floats(const std::wstring& name) {
    const FileMappingReader reader(name);
    // GetPtr at GetCount serves only as the end pointer of the copied range.
    return std::vector<float>(reader.GetPtr(0), reader.GetPtr(reader.GetCount()));
  }

  FakeMeasurement m_measurements[3];
  std::vector<std::wstring> m_names;
};

TEST_F(DataCaptureTest, RegionsFollowEachOtherInRequestOrder) {
  EXPECT_EQ(Service().ComputeSizeOfPending(), 0u);
  // SDATA is complex, so 10 points take 20 floats at offset 0, and the FDATA region starts at 20
  // and ends at 25.
  EXPECT_EQ(Service().AddRequest(L"1:1:SDATA:10"), 0u);
  EXPECT_EQ(Service().AddRequest(L"1:2:FDATA:5"), 20u);
  EXPECT_EQ(Service().ComputeSizeOfPending(), 25u);
  // The numeric form with true asks for 3 complex points, which take 6 floats from 25, so the next
  // region starts at 31 and the total is 34.
  EXPECT_EQ(Service().AddRequest(2, 1, true, 3), 25u);
  EXPECT_EQ(Service().AddRequest(2, 1, false, 3), 31u);
  EXPECT_EQ(Service().ComputeSizeOfPending(), 34u);
  const std::wstring name = Commit("offsets");
  // GetLastSize is in bytes: 34 floats times 4.
  EXPECT_EQ(Service().GetLastSize(), 136u);
  EXPECT_EQ(Floats(name).size(), 34u);
  EXPECT_EQ(DataCapture::Catalog(), std::vector<std::wstring>{name});
  EXPECT_EQ(Service().ComputeSizeOfPending(), 0u);
}

TEST_F(DataCaptureTest, StateAndNameErrorsCarryTheirCodes) {
  DataCapture::Destroy();
  // Instance throws once the service is gone; the static calls after it must tolerate the missing
  // service.
  EXPECT_EQ(ThrownCode([] { DataCapture::Instance(); }), LUMEN_E_CAPTURE_STATE);
  EXPECT_TRUE(DataCapture::Catalog().empty());
  DataCapture::ChannelDataDone(1);  // no service: nothing happens
  const float data[2] = {1, 2};
  DataCapture::ChannelIRDone(1, 1, 1, data);
  DataCapture::Preset();

  DataCapture::Create();
  // Created but not initialized: neither form of AddRequest is accepted until Initialize opens a
  // request phase.
  EXPECT_EQ(ThrownCode([&] { Service().AddRequest(L"1:1:FDATA:1"); }), LUMEN_E_CAPTURE_STATE);
  EXPECT_EQ(ThrownCode([&] { Service().AddRequest(1, 1, false, 1); }), LUMEN_E_CAPTURE_STATE);
  Service().Initialize();
  Service().AddRequest(L"1:1:FDATA:4");
  EXPECT_EQ(ThrownCode([&] { Service().CommitDataRequest(L""); }), LUMEN_E_CAPTURE_NO_NAME);
  const std::wstring name = Commit("state");
  EXPECT_EQ(Service().GetLastSize(), 16u);
  // A commit closes the request phase, so a further AddRequest fails until Initialize runs again.
  EXPECT_EQ(ThrownCode([&] { Service().AddRequest(L"1:1:FDATA:1"); }), LUMEN_E_CAPTURE_STATE);
  EXPECT_EQ(ThrownCode([&] { Service().Delete(UniqueBlockName("never")); }),
            LUMEN_E_CAPTURE_NO_BLOCK);

  // Committing nothing fails before the block of that name is touched.
  EXPECT_EQ(ThrownCode([&] { Service().CommitDataRequest(name); }), E_INVALIDARG);
  // The failed commit resets the last size but keeps the earlier block and its channel-1 request,
  // which the fill below still reaches.
  EXPECT_EQ(Service().GetLastSize(), 0u);
  EXPECT_EQ(DataCapture::Catalog(), std::vector<std::wstring>{name});
  Measurement(1).formatted = {1, 2, 3, 4};
  DataCapture::ChannelDataDone(1);
  EXPECT_EQ(Floats(name), (std::vector<float>{1, 2, 3, 4}));

  // A malformed request or a failing block changes nothing pending.
  Service().Initialize();
  Service().AddRequest(L"1:1:FDATA:2");
  EXPECT_EQ(ThrownCode([&] { Service().AddRequest(L"1:1:FDATA"); }), E_INVALIDARG);
  // The slash makes the name invalid for the shared-memory layer, whose error code passes through
  // unchanged.
  EXPECT_EQ(ThrownCode([&] { Service().CommitDataRequest(L"bad/name"); }),
            static_cast<HRESULT>(0x80070016));
  // Only the well-formed 2-float request survives both failures.
  EXPECT_EQ(Service().ComputeSizeOfPending(), 2u);
}

TEST_F(DataCaptureTest, RequestsThatWouldWrapTheBlockAreRefused) {
  // 4294967295 complex points would need twice as many floats, which is more than a block may
  // hold.
  EXPECT_EQ(ThrownCode([&] { Service().AddRequest(L"1:1:SDATA:4294967295"); }), E_INVALIDARG);
  EXPECT_EQ(ThrownCode([&] { Service().AddRequest(1, 1, false, kMaxCaptureFloats + 1); }),
            E_INVALIDARG);
  EXPECT_EQ(Service().AddRequest(1, 1, false, kMaxCaptureFloats - 4), 0u);
  // With kMaxCaptureFloats - 4 taken, 3 complex points would need 6 floats, 2 more than are left;
  // 2 points fill the last 4 exactly.
  EXPECT_EQ(ThrownCode([&] { Service().AddRequest(L"1:1:SDATA:3"); }), E_INVALIDARG);
  EXPECT_EQ(Service().AddRequest(L"1:1:SDATA:2"), kMaxCaptureFloats - 4);
  EXPECT_EQ(Service().ComputeSizeOfPending(), kMaxCaptureFloats);
}

TEST_F(DataCaptureTest, CommittingANameAgainReplacesItsBlockAndRequests) {
  Service().AddRequest(L"1:1:FDATA:4");
  const std::wstring name = Commit("again");
  Service().Initialize();
  Service().AddRequest(L"2:1:FDATA:2");
  // Committing the same name again drops the old block and its channel-1 request, and a fresh
  // 2-float block of 8 bytes takes their place.
  Service().CommitDataRequest(name);
  EXPECT_EQ(Service().GetLastSize(), 8u);
  Measurement(1).formatted = {5, 6, 7, 8};
  DataCapture::ChannelDataDone(1);  // the first commit's request went with its block
  // The new block was never pre-filled, so its memory reads as zero.
  EXPECT_EQ(Floats(name), (std::vector<float>{0, 0}));
  DataCapture::ChannelDataDone(2);
  // Channel 2's request names measurement 1 with 2 floats, so only the first two formatted values
  // are copied.
  EXPECT_EQ(Floats(name), (std::vector<float>{5, 6}));
}

TEST_F(DataCaptureTest, DeletePresetAndDestroyTakeTheNamesAway) {
  Service().AddRequest(L"1:1:FDATA:2");
  const std::wstring first = Commit("first");
  Service().Initialize();
  Service().AddRequest(L"1:1:FDATA:3");
  const std::wstring second = Commit("second");
  ASSERT_EQ(DataCapture::Catalog().size(), 2u);

  // Delete unlinks one name and drops it from the catalog.
  Service().Delete(first);
  EXPECT_FALSE(BlockNameExists(first));
  EXPECT_EQ(DataCapture::Catalog(), std::vector<std::wstring>{second});
  Measurement(1).formatted = {1, 2, 3};
  DataCapture::ChannelDataDone(1);  // the other block's request stays on the channel
  EXPECT_EQ(Floats(second), (std::vector<float>{1, 2, 3}));

  // Preset removes every block and catalog entry at once.
  DataCapture::Preset();
  EXPECT_FALSE(BlockNameExists(second));
  EXPECT_TRUE(DataCapture::Catalog().empty());
  EXPECT_EQ(Service().AddRequest(L"1:1:FDATA:1"), 0u);  // Preset opened a request phase
  const std::wstring third = Commit("third");
  DataCapture::Destroy();
  EXPECT_FALSE(BlockNameExists(third));
}

TEST_F(DataCaptureTest, GeneratedNamesCountUpWithTheProcessId) {
  // No other test generates names, so the counter starts here.
  const std::wstring pid = std::to_wstring(getpid());
  EXPECT_EQ(Service().GenerateName(), L"VNASharedMemory_1_" + pid);
  EXPECT_EQ(Service().GenerateName(), L"VNASharedMemory_2_" + pid);
  DataCapture::Destroy();
  DataCapture::Create();
  EXPECT_EQ(Service().GenerateName(), L"VNASharedMemory_3_" + pid);  // process-wide
}

TEST_F(DataCaptureTest, ChannelDataDoneFillsComplexFormattedAndCalibrationRegions) {
  FakeMeasurement& sdata = Measurement(1);
  for (int k = 0; k < 5; ++k) sdata.complex.emplace_back(k + 0.5, -k);
  FakeMeasurement& fdata = Measurement(2);
  fdata.format = 4;
  fdata.formatted = {9, 8};
  FakeMeasurement& cal = Measurement(3);
  // A 2 x 2 matrix with 3 points per buffer; the loop numbers the buffers (0,0), (1,0), (0,1),
  // (1,1), which gives floats 0-5, 6-11, 12-17 and 18-23.
  cal.cal = boost::make_shared<DataMatrix>(2, std::vector<int>{1, 2}, 3);
  float value = 0;
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) {
      TsComplex* p = (*cal.cal)(i, j).GetPointer();
      for (int k = 0; k < 3; ++k, value += 2) p[k] = TsComplex(value, value + 1);
    }
  }
  Service().AddRequest(L"1:1:SDATA:3");
  Service().AddRequest(L"1:2:FDATA:4");
  // Layout: 3 complex points take floats 0-5, the formatted trace takes 6-9 and the calibration
  // takes 10-29, 30 in all.
  Service().AddRequest(L"1:3:CAL:20");
  const std::wstring name = Commit("kinds");
  DataCapture::ChannelDataDone(2);  // another channel
  EXPECT_EQ(Floats(name), std::vector<float>(30, kUntouched));

  DataCapture::ChannelDataDone(1);
  const std::vector<float> floats = Floats(name);
  // Three of the five complex points, as real, imaginary pairs.
  EXPECT_EQ(std::vector<float>(floats.begin(), floats.begin() + 6),
            (std::vector<float>{0.5, 0, 1.5, -1, 2.5, -2}));
  // The formatted trace of kind 2 in the measurement's format, padded with zeros.
  EXPECT_EQ(std::vector<float>(floats.begin() + 6, floats.begin() + 10),
            (std::vector<float>{9, 8, 0, 0}));
  // FDATA is passed as kind 2, and the format comes from the measurement's GetFormat.
  EXPECT_EQ(fdata.askedKind, 2);
  EXPECT_EQ(fdata.askedFormat, 4);
  // The matrix (0,0), (1,0), (0,1) whole, then the first two floats of (1,1). Buffers were
  // numbered in that order above, so the floats count up.
  std::vector<float> expectedCal(20);
  for (int k = 0; k < 20; ++k) expectedCal[k] = static_cast<float>(k);
  EXPECT_EQ(std::vector<float>(floats.begin() + 10, floats.end()), expectedCal);
}

TEST_F(DataCaptureTest, SkippedFormatsAndMissingDataLeaveTheirRegionsAlone) {
  // Formats 3, 8 and 11 are skipped: the formatted region stays at kUntouched and GetFormattedData
  // is never called.
  for (int format : {3, 8, 11}) {
    // Each pass opens a new request phase and re-registers measurement 1 before committing under
    // its own name.
    Service().Initialize();
    FakeMeasurement& m = Measurement(1);
    m.format = format;
    m.formatted = {1, 2};
    m.hasComplex = false;
    Service().AddRequest(L"1:1:FDATA:2");
    Service().AddRequest(L"1:1:SDATA:2");  // no complex data
    Service().AddRequest(L"1:1:CAL:2");    // no matrix
    const std::wstring name = Commit("skipped-" + std::to_string(format));
    DataCapture::ChannelDataDone(1);
    // 2 formatted, 4 complex and 2 calibration floats, none of them written.
    EXPECT_EQ(Floats(name), std::vector<float>(8, kUntouched)) << format;
    EXPECT_EQ(m.askedFormat, -1);
  }
}

TEST_F(DataCaptureTest, WalkPassesOverMissingMeasurementsAndEndsAtIncrementalRequests) {
  Measurement(1).formatted = {1, 2};
  Service().AddRequest(L"1:9:FDATA:2");  // no measurement 9
  Service().AddRequest(L"1:1:FDATA:2");
  // Regions: measurement 9 at 0-1, measurement 1 at 2-3, the incremental one at 4-5 and the last
  // request at 6-7; only 2-3 gets data.
  Service().AddRequest(1, 1, false, 2);  // incremental: the walk ends here
  Service().AddRequest(L"1:1:FDATA:2");
  const std::wstring name = Commit("walk");
  DataCapture::ChannelDataDone(1);
  EXPECT_EQ(Floats(name), (std::vector<float>{kUntouched, kUntouched, 1, 2, kUntouched, kUntouched,
                                              kUntouched, kUntouched}));
}

TEST_F(DataCaptureTest, CalibrationCopyTakesOnlyTheSamplesABufferHas) {
  FakeMeasurement& m = Measurement(1);
  m.cal = boost::make_shared<DataMatrix>(2, std::vector<int>{1, 2}, 2);
  for (int j = 0; j < 2; ++j) {
    for (int i = 0; i < 2; ++i) (*m.cal)(i, j).SetData(std::vector<TsComplex>(2, TsComplex(1, 1)));
  }
  (*m.cal)(1, 0).SetData({TsComplex(5, 6)});                           // shorter than 2
  (*m.cal)(0, 1).SetData(std::vector<TsComplex>(4, TsComplex(3, 3)));  // longer than 2
  // Four buffers of 2 points hold 16 floats. The shorter buffer leaves its missing point at zero,
  // the longer one gives only its first 2 points, and the last 2 floats are not written.
  Service().AddRequest(L"1:1:CAL:18");  // two floats more than the matrix holds
  const std::wstring name = Commit("cal-lengths");
  DataCapture::ChannelDataDone(1);
  EXPECT_EQ(Floats(name), (std::vector<float>{1, 1, 1, 1, 5, 6, 0, 0, 3, 3, 3, 3, 1, 1, 1, 1,
                                              kUntouched, kUntouched}));
}

TEST_F(DataCaptureTest, CalibrationNeedsASquareMatrixOfPortPairs) {
  FakeMeasurement& m = Measurement(1);
  Service().AddRequest(L"1:1:CAL:4");
  const std::wstring name = Commit("cal-shapes");
  for (const std::vector<std::wstring>& names :
       {std::vector<std::wstring>{L"A", L"B", L"C"},
        std::vector<std::wstring>{L"A", L"B", L"C", L"D"}, std::vector<std::wstring>{}}) {
    m.cal = boost::make_shared<DataMatrix>(names, 2);
    // Three, four or no named buffers all leave the region at kUntouched.
    DataCapture::ChannelDataDone(1);
    EXPECT_EQ(Floats(name), std::vector<float>(4, kUntouched)) << names.size();
  }
  m.cal = boost::make_shared<DataMatrix>(std::vector<std::wstring>{L"only"}, 2);
  m.cal->GetDataByName(L"only")[1] = TsComplex(2, 3);
  DataCapture::ChannelDataDone(1);  // a single buffer is a 1 x 1 matrix whatever its name
  // Two points: point 0 is still zero and point 1 was set to 2 + 3j.
  EXPECT_EQ(Floats(name), (std::vector<float>{0, 0, 2, 3}));
}

TEST_F(DataCaptureTest, IncrementalDataAppendsAndNeverPassesItsRegion) {
  // Layout: floats 0-11 for 6 incremental complex points, 12-13 for measurement 2, and 14-16 for
  // the formatted request.
  Service().AddRequest(1, 1, true, 6);   // 12 floats
  Service().AddRequest(1, 2, false, 2);  // the neighbour, another measurement
  Service().AddRequest(L"1:1:FDATA:3");  // same measurement: filled piece by piece too
  const std::wstring name = Commit("incremental");
  const float data[18] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
  // Each call passes 3 points as 6 floats. The first two calls fill the 12-float region, and the
  // formatted region takes 0, 1, 2 from the first call.
  for (int call = 0; call < 3; ++call) DataCapture::ChannelIRDone(1, 1, 3, data + 6 * call);
  DataCapture::ChannelIRDone(2, 1, 3, data);  // no requests on channel 2
  // Null data writes nothing.
  DataCapture::ChannelIRDone(1, 1, 3, nullptr);
  // The third call found the complex region full; the formatted request took 3 floats of
  // each call until its 3 were full.
  EXPECT_EQ(Floats(name), (std::vector<float>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, kUntouched,
                                              kUntouched, 0, 1, 2}));

  const float neighbour[4] = {20, 21, 22, 23};
  DataCapture::ChannelIRDone(1, 2, 4, neighbour);  // 4 floats into a region of 2
  const std::vector<float> after = Floats(name);
  // Only 20 and 21 land in the 2-float region; float 14, the formatted region's first, keeps the 0
  // from the earlier fill.
  EXPECT_EQ(std::vector<float>(after.begin() + 12, after.begin() + 15),
            (std::vector<float>{20, 21, 0}));
}

}  // namespace
}  // namespace LumenUtility
