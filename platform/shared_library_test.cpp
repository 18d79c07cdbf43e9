/*
 * Checks how a Windows-style module name maps to a shared object file name, and that a missing,
 * empty or unknown name loads no handle.
 */
#include "lumen/platform/shared_library.h"

#include <gtest/gtest.h>

namespace {

using LumenUtility::SharedObjectFileName;

TEST(SharedObjectFileName, DllSuffixBecomesLibPrefixAndSoSuffixBehindTheDirectory) {
  // A .dll suffix in any case is cut off, then "lib" goes before the stem and ".so" after it, with
  // the directory kept. An empty stem gives an empty name.
  const std::pair<const wchar_t*, const char*> cases[] = {
      {L"Ferrule_rev7.dll", "libFerrule_rev7.so"},
      {L"Ferrule_rev7.DLL", "libFerrule_rev7.so"},
      {L"Ferrule", "libFerrule.so"},
      {L"/opt/drv/Ferrule.dll", "/opt/drv/libFerrule.so"},
      {L"drv/x.dll", "drv/libx.so"},
      {L"", ""},  // no stem, no name
      {L"/opt/drv/", ""},
      {L".dll", "lib.dll.so"},  // ".dll" alone is a stem, not a suffix
  };
  for (const auto& [name, expected] : cases) EXPECT_EQ(SharedObjectFileName(name), expected) << name;
}

TEST(LoadLibraryW, MissingOrEmptyNamesGiveNoHandle) {
  EXPECT_EQ(LumenUtility::LoadLibraryW(nullptr), nullptr);
  EXPECT_EQ(LumenUtility::LoadLibraryW(L""), nullptr);
  EXPECT_EQ(LumenUtility::LoadLibraryW(L"No_such_module_4711.dll"), nullptr);
  EXPECT_EQ(LumenUtility::GetProcAddress(nullptr, "startHalcyon"), nullptr);
}

}  // namespace
