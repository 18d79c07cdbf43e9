/*
 * Tests the global state's setters and getters against the fake host: how each setting is stored
 * as text in the table, which host objects are told of a change and in what order, which values
 * are refused with which error, and what a preset keeps. GlobalStateFixture rebuilds the table and
 * clears the event log before every test, so each expectation on Events() sees only that test's
 * calls. A test that changes a capability calls Restart, since capabilities are read when the
 * table is built. GlobalStateWithoutHost rebuilds the table without registering any fakes.
 */
#include "lumen/globalstate/global_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "globalstate/fake_host.h"
#include "thrown_code.h"

namespace LumenUtility {
namespace {

using testutil::Events;
using testutil::EventLog;
using testutil::ThrownCode;

class GlobalStateSettings : public testutil::GlobalStateFixture {};

TEST_F(GlobalStateSettings, ReferenceStartsInternalAndTakesEitherConstantInAnyCase) {
  EXPECT_EQ(GlobalState::GetExternalReference(), L"Internal");
  GlobalState::SetExternalReference(L"external");
  EXPECT_EQ(GlobalState::GetExternalReference(), L"External");
  EXPECT_TRUE(hardware.external);
  GlobalState::SetExternalReference(L"INTERNAL");
  EXPECT_EQ(*Stored(L"ReferenceState"), L"Internal");
  EXPECT_FALSE(hardware.external);
}

// Anything other than the two words, case aside, is refused with E_INVALIDARG before any host is
// called: a prefix, the empty string, a trailing space, or a digit in place of a letter.
TEST_F(GlobalStateSettings, ReferenceOtherThanTheConstantsIsRefusedAndChangesNothing) {
  for (const wchar_t* bad : {L"ext", L"", L"External ", L"Externa1"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(bad)));
    Events().clear();
    EXPECT_EQ(ThrownCode([&] { GlobalState::SetExternalReference(bad); }), E_INVALIDARG);
    EXPECT_EQ(GlobalState::GetExternalReference(), L"Internal");
    EXPECT_TRUE(Events().empty());
  }
}

// Without reference storage, start-up writes no ReferenceState entry and the getter asks the
// hardware directly.
TEST_F(GlobalStateSettings, HardwareDecidesTheReferenceWhereTheLibraryCannotStoreIt) {
  caps.canStoreReference = false;
  Restart();
  EXPECT_EQ(Stored(L"ReferenceState"), nullptr);
  EXPECT_EQ(GlobalState::GetExternalReference(), L"Internal");
  hardware.external = true;
  EXPECT_EQ(GlobalState::GetExternalReference(), L"External");

  // The value is checked first, then the missing setting; no change is begun.
  EXPECT_EQ(ThrownCode([] { GlobalState::SetExternalReference(L"bogus"); }), E_INVALIDARG);
  EXPECT_EQ(ThrownCode([] { GlobalState::SetExternalReference(L"Internal"); }),
            LUMEN_E_NO_REFERENCE_STATE);
  // The code's numeric value is pinned as well as its name.
  EXPECT_EQ(static_cast<std::uint32_t>(LUMEN_E_NO_REFERENCE_STATE), 0xE808089Du);
  EXPECT_TRUE(hardware.external);
  EXPECT_TRUE(Events().empty());
}

// Storage is decided at start-up. If the capability later says the reference is stored, the getter
// finds no entry and fails with E_INVALIDARG instead of asking the hardware.
TEST_F(GlobalStateSettings, StoredReferenceMissingWhereItShouldBeKeptIsAnError) {
  caps.canStoreReference = false;
  Restart();
  caps.canStoreReference = true;  // the capability changed after start-up
  EXPECT_EQ(ThrownCode([] { GlobalState::GetExternalReference(); }), E_INVALIDARG);
}

// Polarity is kept only as a "Negative" entry; setting positive erases it. Each real change
// notifies the core once, and setting the current value notifies no one. An out-of-range value (2)
// is refused with E_INVALIDARG, with no notice and no change to the table.
TEST_F(GlobalStateSettings, NegativePolarityIsStoredAndPositiveRemovesIt) {
  EXPECT_EQ(GlobalState::GetIndexLinePolarity(), GlobalState::IndexLinePositive);
  GlobalState::SetIndexLinePolarity(GlobalState::IndexLineNegative);
  EXPECT_EQ(GlobalState::GetIndexLinePolarity(), GlobalState::IndexLineNegative);
  EXPECT_EQ(*Stored(L"IndexPolarity"), L"Negative");
  EXPECT_EQ(Events(), EventLog{L"core"});

  GlobalState::SetIndexLinePolarity(GlobalState::IndexLineNegative);  // no change: no notice
  EXPECT_EQ(Events(), EventLog{L"core"});

  GlobalState::SetIndexLinePolarity(GlobalState::IndexLinePositive);
  EXPECT_EQ(Stored(L"IndexPolarity"), nullptr);
  EXPECT_EQ(Events(), (EventLog{L"core", L"core"}));

  EXPECT_EQ(ThrownCode([] {
              GlobalState::SetIndexLinePolarity(static_cast<GlobalState::IndexLinePolarity>(2));
            }),
            E_INVALIDARG);
  EXPECT_EQ(Stored(L"IndexPolarity"), nullptr);
  EXPECT_EQ(Events().size(), 2u);
}

// Without an index line the getter reports positive whatever is stored. Setting positive is
// accepted as no change, and negative is refused. No host is called.
TEST_F(GlobalStateSettings, PolarityWithoutAnIndexLineIsPositiveAndCannotBeChanged) {
  GlobalState::SetIndexLinePolarity(GlobalState::IndexLineNegative);
  caps.hasIndexLine = false;
  Events().clear();
  EXPECT_EQ(GlobalState::GetIndexLinePolarity(), GlobalState::IndexLinePositive);
  GlobalState::SetIndexLinePolarity(GlobalState::IndexLinePositive);  // the current polarity
  EXPECT_EQ(ThrownCode([] { GlobalState::SetIndexLinePolarity(GlobalState::IndexLineNegative); }),
            E_INVALIDARG);
  EXPECT_EQ(*Stored(L"IndexPolarity"), L"Negative");  // kept for hardware that has the line
  EXPECT_TRUE(Events().empty());
}

// The mode is stored as "True" or "False" and never erased. Each of the two changes notifies the
// core once.
TEST_F(GlobalStateSettings, EquationEditorModeIsStoredAsTrueOrFalse) {
  EXPECT_FALSE(GlobalState::GetEquationEditorFastProcessingMode());
  GlobalState::SetEquationEditorFastProcessingMode(true);
  EXPECT_EQ(*Stored(L"EquationEditorFastProcessing"), L"True");
  EXPECT_TRUE(GlobalState::GetEquationEditorFastProcessingMode());
  GlobalState::SetEquationEditorFastProcessingMode(false);
  EXPECT_EQ(*Stored(L"EquationEditorFastProcessing"), L"False");
  EXPECT_FALSE(GlobalState::GetEquationEditorFastProcessingMode());
  EXPECT_EQ(Events(), (EventLog{L"core", L"core"}));
}

// The text is fixed-point with six decimals. 0.0000004 becomes "0.000000" and reads back as 0, and
// 1234.5678 gains two zeros. Values are read back through that text.
TEST_F(GlobalStateSettings, PowerKnobResolutionIsStoredWithSixDecimals) {
  EXPECT_EQ(GlobalState::GetPowerKnobResolution(), 0.1);
  GlobalState::SetPowerKnobResolution(0.25);
  EXPECT_EQ(*Stored(L"PowerKnobResolution"), L"0.250000");
  EXPECT_EQ(GlobalState::GetPowerKnobResolution(), 0.25);

  GlobalState::SetPowerKnobResolution(0.0000004);
  EXPECT_EQ(*Stored(L"PowerKnobResolution"), L"0.000000");
  EXPECT_EQ(GlobalState::GetPowerKnobResolution(), 0.0);
  GlobalState::SetPowerKnobResolution(1234.5678);
  EXPECT_EQ(*Stored(L"PowerKnobResolution"), L"1234.567800");
  GlobalState::SetPowerKnobResolution(-0.5);
  EXPECT_EQ(GlobalState::GetPowerKnobResolution(), -0.5);
  // Six decimals: the value read back lies within half a millionth of the value set.
  for (const double d : {0.1, 0.333333333, 12.0000049, 1e9 / 7}) {
    GlobalState::SetPowerKnobResolution(d);
    // The tolerance is half a millionth plus 5e-16 × d. For 1e9 / 7 ≈ 1.43e8 that adds about 7e-8,
    // because a double that large cannot hold six decimals exactly.
    EXPECT_NEAR(GlobalState::GetPowerKnobResolution(), d, 5e-7 * (1 + 1e-9 * d)) << d;
  }
  EXPECT_TRUE(Events().empty());  // no notification
}

TEST_F(GlobalStateSettings, PowerKnobResolutionThatCouldNotBeReadBackIsRefused) {
  GlobalState::SetPowerKnobResolution(0.5);
  for (const double bad : {std::numeric_limits<double>::quiet_NaN(),
                           std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()}) {
    // NaN and both infinities are refused with E_INVALIDARG, and the earlier "0.500000" stays.
    EXPECT_EQ(ThrownCode([bad] { GlobalState::SetPowerKnobResolution(bad); }), E_INVALIDARG);
  }
  EXPECT_EQ(*Stored(L"PowerKnobResolution"), L"0.500000");
  // The largest double still has a text that reads back.
  GlobalState::SetPowerKnobResolution(std::numeric_limits<double>::max());
  EXPECT_EQ(GlobalState::GetPowerKnobResolution(), std::numeric_limits<double>::max());
}

// Handles count 0, 1, 2, …. A lookup returns the value of the lowest live handle for that exact,
// case-sensitive path, so unforcing handle 0 exposes "B". A missed lookup leaves the out-value as
// it was.
TEST_F(GlobalStateSettings, ForcedElementsAnswerByLowestHandle) {
  EXPECT_EQ(GlobalState::ForcePathElementValue(L"Port1/Switch", L"A"), 0);
  EXPECT_EQ(GlobalState::ForcePathElementValue(L"Port1/Switch", L"B"), 1);
  EXPECT_EQ(GlobalState::ForcePathElementValue(L"Port2/Switch", L"C"), 2);
  std::wstring value = L"unchanged";
  EXPECT_TRUE(GlobalState::IsPathForceElementValue(L"Port1/Switch", value));
  EXPECT_EQ(value, L"A");
  GlobalState::UnforcePathElementValue(0);
  EXPECT_TRUE(GlobalState::IsPathForceElementValue(L"Port1/Switch", value));
  EXPECT_EQ(value, L"B");
  GlobalState::UnforcePathElementValue(7);  // unknown: ignored
  GlobalState::UnforcePathElementValue(1);
  value = L"unchanged";
  EXPECT_FALSE(GlobalState::IsPathForceElementValue(L"Port1/Switch", value));
  EXPECT_FALSE(GlobalState::IsPathForceElementValue(L"port2/switch", value));  // exact paths
  EXPECT_EQ(value, L"unchanged");
  EXPECT_TRUE(GlobalState::IsPathForceElementValue(L"Port2/Switch", value));
  EXPECT_EQ(value, L"C");
  // Handles are never given twice, even after removals.
  EXPECT_EQ(GlobalState::ForcePathElementValue(L"Port1/Switch", L"D"), 3);
  EXPECT_TRUE(Events().empty());  // forcing notifies no one
}

// A preset drops the stored settings, so the getters return their defaults (positive, false, 0.1).
// It keeps the reference "External" and the forced path values.
TEST_F(GlobalStateSettings, PresetClearsSettingsButKeepsReferenceAndForcedElements) {
  GlobalState::SetExternalReference(L"External");
  GlobalState::SetIndexLinePolarity(GlobalState::IndexLineNegative);
  GlobalState::SetEquationEditorFastProcessingMode(true);
  GlobalState::SetPowerKnobResolution(2.0);
  const int handle = GlobalState::ForcePathElementValue(L"Path", L"Value");
  Events().clear();
  GlobalState::PresetGlobalState();
  EXPECT_TRUE(Events().empty());  // nor does a preset
  EXPECT_EQ(Stored(L"IndexPolarity"), nullptr);
  EXPECT_EQ(GlobalState::GetIndexLinePolarity(), GlobalState::IndexLinePositive);
  EXPECT_FALSE(GlobalState::GetEquationEditorFastProcessingMode());
  EXPECT_EQ(GlobalState::GetPowerKnobResolution(), 0.1);
  EXPECT_EQ(GlobalState::GetExternalReference(), L"External");
  std::wstring value;
  EXPECT_TRUE(GlobalState::IsPathForceElementValue(L"Path", value));
  // Handle 0 again, although the earlier forcing test reached 3: rebuilding the table restarts the
  // numbering.
  EXPECT_EQ(handle, 0);
}

class GlobalStateWithoutHost : public ::testing::Test {
 protected:
  // No host object or window handler is registered before the table is rebuilt.
  void SetUp() override {
    Events().clear();
    GlobalStateTable::Restart();
  }
};

// With no capabilities, negative polarity is refused just as it is on hardware without an index
// line, while the mode works as usual.
TEST_F(GlobalStateWithoutHost, MissingHostObjectsAreSkippedNotCalled) {
  // No capabilities: the library keeps the reference and there is no index line.
  EXPECT_EQ(GlobalState::GetExternalReference(), L"Internal");
  GlobalState::SetExternalReference(L"External");  // no hardware to switch, no core, no window
  EXPECT_EQ(GlobalState::GetExternalReference(), L"External");
  EXPECT_EQ(ThrownCode([] { GlobalState::SetIndexLinePolarity(GlobalState::IndexLineNegative); }),
            E_INVALIDARG);
  GlobalState::SetEquationEditorFastProcessingMode(true);
  EXPECT_TRUE(GlobalState::GetEquationEditorFastProcessingMode());
}

}  // namespace
}  // namespace LumenUtility
