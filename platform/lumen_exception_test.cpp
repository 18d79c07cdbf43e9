/*
 * Checks how LumenException picks its code and formats what(): a message alone gets the bounds
 * code, and a bare code has no messages. what() is the code in hex, followed by ": " and the
 * message when there is one.
 */
#include "lumen/platform/lumen_exception.h"

#include <gtest/gtest.h>

namespace {

TEST(LumenException, MessageAloneCarriesTheBoundsCodeAndACodeAloneHasNoMessages) {
  const LumenException e(L"couldn't load driver");
  EXPECT_EQ(e.GetCode(), LumenUtility::LUMEN_E_BOUNDS);
  ASSERT_EQ(e.GetMessages().size(), 1u);
  EXPECT_EQ(e.GetMessage(), L"couldn't load driver");
  EXPECT_STREQ(e.what(), "0xE8080882: couldn't load driver");
  const LumenException bare(LumenUtility::LUMEN_E_UNKNOWN_VERSION);
  EXPECT_TRUE(bare.GetMessages().empty());
  EXPECT_EQ(bare.GetMessage(), L"");
  EXPECT_STREQ(bare.what(), "0xE8080867");
  // Catching through std::exception shows that what() is reachable from the standard base.
  try {
    throw LumenException(LumenUtility::E_FAIL, L"index");
  } catch (const std::exception& caught) {
    EXPECT_STREQ(caught.what(), "0x80004005: index");
  }
}

}  // namespace
