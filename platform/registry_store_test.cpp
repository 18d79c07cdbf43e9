/*
 * Covers the registry store, the INI-style reader that fills it, and the process-wide store loaded
 * from a configuration file. Values are kept per key path and name, and typed queries answer only
 * values of their own type. The reader reports the first malformed line by its number in a
 * LumenException. A configuration file replaces the global store only when the whole file reads,
 * so the last good store survives a failed load.
 */
#include "lumen/platform/registry_store.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>

#include "lumen/platform/file_exception.h"
#include "lumen/platform/lumen_exception.h"
#include "lumen/platform/registry.h"
#include "platform/registry_ini_reader.h"
#include "platform/temp_dir.h"

namespace LumenUtility {
namespace {

// The trailing backslash is deliberate: other tests query the same key without it.
const std::wstring kKey = L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane\\Network Analyzer\\";

// The message of the LumenException that `operation` throws, checking its code; "" when none.
template <typename Operation>
std::wstring MessageOf(Operation operation) {
  try {
    operation();
  } catch (const LumenException& e) {
    // Every parse and load error in these tests carries LUMEN_E_BOUNDS, so any other code fails
    // here.
    EXPECT_EQ(e.GetCode(), LUMEN_E_BOUNDS);
    return e.GetMessage();
  }
  // Returning empty when nothing throws makes a missing error show up as a mismatch against the
  // expected message.
  return L"";
}

TEST(RegistryStore, TypedQueriesAnswerOnlyValuesOfTheirType) {
  RegistryStore store;
  store.SetDword(kKey, L"T2Mode", 1);
  store.SetString(kKey, L"T2Name", L"Box");
  store.SetString(kKey, L"T2Path", L"%X%", REG_EXPAND_SZ);
  RegistryValue binary;
  // A REG_BINARY value with dword and text filled in anyway must still be invisible to both typed
  // queries.
  binary.type = REG_BINARY;
  binary.dword = 1;
  binary.text = L"1";
  store.SetValue(kKey, L"T2ClockPort", binary);

  const struct {
    const wchar_t* name;
    std::optional<std::uint32_t> dword;
    std::optional<std::wstring> text;
  } answers[] = {{L"T2Mode", 1u, std::nullopt},     {L"T2Name", std::nullopt, L"Box"},
                 {L"T2Path", std::nullopt, L"%X%"}, {L"T2ClockPort", std::nullopt, std::nullopt},
                 {L"Absent", std::nullopt, std::nullopt}};
  // Each row holds what QueryDword and QueryString must return, with nullopt where the value is
  // absent or of the other type.
  for (const auto& a : answers) {
    EXPECT_EQ(store.QueryDword(kKey, a.name), a.dword) << a.name;
    EXPECT_EQ(store.QueryString(kKey, a.name), a.text) << a.name;
  }

  // A value of another type replaces the old one.
  store.SetString(kKey, L"T2Mode", L"1");
  EXPECT_EQ(store.QueryDword(kKey, L"T2Mode"), std::nullopt);
  // Four names remain, so the new string took the place of T2Mode instead of adding a fifth entry.
  EXPECT_EQ(store.size(), 4u);
}

TEST(RegistryStore, PathsAndNamesIgnoreAsciiCaseAndTrailingBackslashes) {
  RegistryStore store;
  store.SetDword(kKey, L"T2Mode", 7);
  EXPECT_EQ(store.QueryDword(L"hkey_local_machine\\software\\corvane\\network analyzer", L"t2mode"),
            7u);
  // A parent key does not hold its child's values, and neither does an unknown subkey.
  EXPECT_EQ(store.QueryDword(L"HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane", L"T2Mode"), std::nullopt);
  EXPECT_EQ(store.QueryDword(kKey + L"Sub", L"T2Mode"), std::nullopt);
}

TEST(RegistryStore, SetStringRefusesATypeThatIsNoString) {
  RegistryStore store;
  try {
    store.SetString(kKey, L"T2Name", L"Box", REG_DWORD);
    FAIL() << "accepted REG_DWORD";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "RegistryStore::SetString: type must be REG_SZ or REG_EXPAND_SZ");
  }
  // The rejected call left nothing behind in the store.
  EXPECT_TRUE(store.empty());
}

TEST(RegistryIniReader, ReadsKeysTypedValuesAndComments) {
  // The input opens with a UTF-8 byte order mark and mixes CRLF and LF ends. Lines starting with
  // ';' or '#' are comments and section paths are trimmed. The dword: prefix takes hex digits in
  // either case, quotes keep inner spaces, expand: gives REG_EXPAND_SZ, and only the first '='
  // splits name from value.
  const RegistryStore store = RegistryIniReader::Parse(
      "\xEF\xBB\xBF; second test set\r\n"
      "# another comment\n"
      "\n"
      "[ HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane\\Network Analyzer\\ ]\r\n"
      "  T2Mode = dword:00000001\n"
      "T2ClockPort=DWORD:fFfFfFfF\n"
      "T2Name = \"  Test set 2 \"\n"
      "T2Path = expand: %ProgramData%\\T2\n"
      "Plain = a = b\n"
      "[Other]\n"
      "T2Mode = dword:2\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Corvane\\Network Analyzer]\n"
      "T2Mode = dword:3");  // a later value of the same name wins; no final line end
  EXPECT_EQ(store.QueryDword(kKey, L"T2Mode"), 3u);
  EXPECT_EQ(store.QueryDword(kKey, L"T2ClockPort"), 0xFFFFFFFFu);
  EXPECT_EQ(store.QueryString(kKey, L"T2Name"), L"  Test set 2 ");
  const RegistryValue* path = store.Find(kKey, L"T2Path");
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->type, REG_EXPAND_SZ);
  EXPECT_EQ(path->text, L"%ProgramData%\\T2");
  EXPECT_EQ(store.QueryString(kKey, L"Plain"), L"a = b");
  EXPECT_EQ(store.QueryDword(L"Other", L"T2Mode"), 2u);
  // Six values: T2Mode, T2ClockPort, T2Name, T2Path and Plain under the first key, plus T2Mode
  // under Other.
  EXPECT_EQ(store.size(), 6u);
}

TEST(RegistryIniReader, ReadsUtf8TextAndEmptyInput) {
  EXPECT_TRUE(RegistryIniReader::Parse("").empty());
  // Lines holding only blanks, line ends or comments add no keys.
  EXPECT_TRUE(RegistryIniReader::Parse("\n\r\n ; only comments\n").empty());
  const RegistryStore store = RegistryIniReader::Parse("[K]\nT2Name = Pr\xC3\xBC" "fset\n");
  EXPECT_EQ(store.QueryString(L"K", L"T2Name"), L"Pr\u00FCfset");
}

TEST(RegistryIniReader, MalformedLineThrowsWithItsNumber) {
  const struct {
    const char* text;
    const wchar_t* message;
  } cases[] = {
      {"[K]\nT2Mode = dword:\n", L"registry configuration line 2: a dword value needs 1 to 8 hexadecimal digits"},
      {"[K]\nT2Mode = dword:123456789\n", L"registry configuration line 2: a dword value needs 1 to 8 hexadecimal digits"},
      {"[K]\nT2Mode = dword:12g\n", L"registry configuration line 2: a dword value needs 1 to 8 hexadecimal digits"},
      {"[K]\nT2Mode = dword:-1\n", L"registry configuration line 2: a dword value needs 1 to 8 hexadecimal digits"},
      {"[K]\n\nT2Name = \"open\n", L"registry configuration line 3: a quoted text has no end quote"},
      {"[K]\nQuote = \"\n", L"registry configuration line 2: a quoted text has no end quote"},
      {"[K]\nT2Path = expand:\"x\n", L"registry configuration line 2: a quoted text has no end quote"},
      {"[K\n", L"registry configuration line 1: a key path in brackets has no ']'"},
      {"[K] trailing\n", L"registry configuration line 1: a key path in brackets has no ']'"},
      {"[  ]\n", L"registry configuration line 1: the key path is empty"},
      {"[K]\njust words\n", L"registry configuration line 2: expected [key path], name = value or a comment"},
      {"[K]\n = 1\n", L"registry configuration line 2: the value has no name"},
      {"T2Mode = dword:1\n", L"registry configuration line 1: a value before the first [key path]"},
  };
  // Each case expects the 1-based number of the first bad line ahead of the reason.
  for (const auto& c : cases) {
    EXPECT_EQ(MessageOf([&] { RegistryIniReader::Parse(c.text); }), c.message) << c.text;
  }
}

TEST(RegistryConfigurationFile, ReplacesTheRegistryOnlyWhenTheWholeFileReads) {
  testutil::TempDir dir;
  std::ofstream(dir.NarrowPath("good.ini")) << "[K]\nT2Mode = dword:1\n";
  std::ofstream(dir.NarrowPath("bad.ini")) << "[K]\nT2Mode = dword:2\nbroken\n";
  // The file is one byte over the limit and made only of comment characters, so only the size
  // check can reject it.
  std::ofstream(dir.NarrowPath("big.ini")) << std::string(RegistryIniReader::kMaxFileBytes + 1, ';');

  SetRegistryConfigurationFile(dir.Path("good.ini"));
  EXPECT_EQ(GetRegistryStore().QueryDword(L"K", L"T2Mode"), 1u);

  // For a file, the parse message gets " in " and the path appended.
  EXPECT_EQ(MessageOf([&] { SetRegistryConfigurationFile(dir.Path("bad.ini")); }),
            L"registry configuration line 3: expected [key path], name = value or a comment in " +
                dir.Path("bad.ini"));
  EXPECT_EQ(MessageOf([&] { SetRegistryConfigurationFile(dir.Path("big.ini")); }),
            L"registry configuration larger than 1 MiB in " + dir.Path("big.ini"));
  // A missing file throws CFileException with fileNotFound instead of a LumenException.
  try {
    SetRegistryConfigurationFile(dir.Path("absent.ini"));
    ADD_FAILURE() << "accepted a missing file";
  } catch (const CFileException& e) {
    EXPECT_EQ(e.m_cause, CFileException::fileNotFound);
  }
  EXPECT_EQ(GetRegistryStore().QueryDword(L"K", L"T2Mode"), 1u);  // still the good file

  // Setting an empty store clears the process-wide state the loads above left behind.
  SetRegistryStore(RegistryStore());
  EXPECT_TRUE(GetRegistryStore().empty());
}

}  // namespace
}  // namespace LumenUtility
