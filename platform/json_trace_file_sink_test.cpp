/*
 * Checks the JSON trace file that JsonTraceFileSink writes from TraceRecords, read back with boost
 * property_tree. The file holds a traceEvents array plus provider data, with names, categories and
 * argument keys taken from an optional TraceManifest. The sink writes to the target name with
 * .part added and renames it at Close, so the target only ever appears complete.
 */
#include "lumen/platform/json_trace_file_sink.h"

#include <gtest/gtest.h>

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lumen/platform/text_conversion.h"
#include "platform/temp_dir.h"
#include "platform/trace_test_bytes.h"

namespace {

using namespace LumenUtility;
using LumenUtility::testutil::Int32Bytes;
using LumenUtility::testutil::TextBytes;
using boost::property_tree::ptree;
using LumenUtility::testutil::TempDir;

// Its braced uppercase string is what the sink prints as providerId and uses as the fallback
// category.
const GUID kProvider = {0x532E117B, 0xE9BD, 0x4FE9, {0xB3, 0xBA, 0xB0, 0x09, 0x37, 0x5F, 0x88, 0x9B}};

TraceManifest TestManifest() {
  // Event 1 begins and event 2 ends a Sweep, while event 3 is an instant Note with an int32 and a
  // UTF-16 string. Keyword bits 0x1 and 0x4 have names.
  return TraceManifest(
      "TestProvider", kProvider,
      {{1, "SweepStart", "Sweep", TracePhase::Begin, {}},
       {2, "SweepStop", "Sweep", TracePhase::End, {{"value", TraceFieldType::Int32}}},
       {3, "Note", "Notes", TracePhase::Instant,
        {{"value", TraceFieldType::Int32}, {"text", TraceFieldType::Utf16String}}}},
      {{0x1, "Measurement"}, {0x4, "Sweep"}});
}

TraceRecord Record(std::uint16_t id, std::uint64_t keyword,
                   std::vector<std::vector<std::uint8_t>> items, std::int64_t ns = 1234567) {
  // Process 10 and thread 20; the time is in nanoseconds, so the default of 1234567 prints as ts
  // 1234.567.
  return TraceRecord{kProvider, EVENT_DESCRIPTOR{id, 1, 16, 16, 10, 1, keyword}, ns, 10, 20,
                     std::move(items)};
}

ptree ReadJson(const std::string& path) {
  ptree tree;
  boost::property_tree::read_json(path, tree);
  return tree;
}

std::vector<ptree> Events(const ptree& tree) {
  std::vector<ptree> events;
  for (const auto& child : tree.get_child("traceEvents")) events.push_back(child.second);
  return events;
}

TEST(JsonTraceFileSink, FileListsEventsByNameWithTheirPayloadAndPhase) {
  TempDir dir;
  const TraceManifest manifest = TestManifest();
  {
    JsonTraceFileSink sink(dir.Path("trace.json"), &manifest);
    // Bits 0x1 and 0x4 give Measurement,Sweep, and the top bit has no name in the manifest.
    sink.Consume(Record(1, 0x8000000000000005, {}));
    sink.Consume(Record(3, 0x8000000000000001,
                        {Int32Bytes(-42), TextBytes(L"say \"hi\"\\\n\tµ€")}, 1000));
    sink.Consume(Record(2, 0, {Int32Bytes(7)}));
    // An unknown id is named event 9, and its items are printed as hex, so data0 is 0aff.
    sink.Consume(Record(9, 0x2, {{0x0A, 0xFF}}));           // not in the manifest
    // The second item is printed as hex data1 rather than as text.
    sink.Consume(Record(3, 0x1, {Int32Bytes(1), {0x41}}));  // a text item without its end
  }
  const ptree tree = ReadJson(dir.NarrowPath("trace.json"));
  EXPECT_EQ(tree.get<std::string>("otherData.provider"), "TestProvider");
  EXPECT_EQ(tree.get<std::string>("otherData.providerId"),
            "{532E117B-E9BD-4FE9-B3BA-B009375F889B}");
  // The event name is the manifest's group (Sweep), while args.event holds the event's own name.
  // Keyword 0 falls back to the provider name as the category.
  const std::vector<ptree> events = Events(tree);
  ASSERT_EQ(events.size(), 5u);
  const struct {
    std::size_t event;
    const char *key, *value;
  } fields[] = {
      {0, "name", "Sweep"}, {0, "ph", "B"}, {0, "cat", "Measurement,Sweep"}, {0, "ts", "1234.567"},
      {0, "pid", "10"}, {0, "tid", "20"}, {0, "args.event", "SweepStart"},
      {1, "name", "Note"}, {1, "ph", "i"}, {1, "ts", "1.000"}, {1, "args.value", "-42"},
      {2, "ph", "E"}, {2, "cat", "TestProvider"}, {2, "args.value", "7"},  // no named keyword
      {3, "name", "event 9"}, {3, "args.data0", "0aff"}, {4, "args.data1", "41"}};
  for (const auto& f : fields) {
    EXPECT_EQ(events[f.event].get<std::string>(f.key), f.value) << f.event << " " << f.key;
  }
  // Quotes, backslash, newline, tab and non-ASCII text survive JSON escaping and come back equal.
  EXPECT_EQ(Utf8ToWide(events[1].get<std::string>("args.text")), L"say \"hi\"\\\n\tµ€");
}

TEST(JsonTraceFileSink, FileAppearsOnlyWhenComplete) {
  TempDir dir;
  const std::string path = dir.NarrowPath("trace.json");
  // Without a manifest, names become "event" plus the id, and the category is the provider id
  // string.
  JsonTraceFileSink sink(dir.Path("trace.json"), nullptr);
  sink.Consume(Record(1, 0, {}));
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(std::filesystem::exists(path + ".part"));
  sink.Close();
  // Records after Close are dropped, and a second Close is allowed.
  sink.Consume(Record(2, 0, {}));  // after Close: dropped
  sink.Close();
  EXPECT_FALSE(std::filesystem::exists(path + ".part"));
  const std::vector<ptree> events = Events(ReadJson(path));
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].get<std::string>("name"), "event 1");
  EXPECT_EQ(events[0].get<std::string>("cat"), "{532E117B-E9BD-4FE9-B3BA-B009375F889B}");
}

TEST(JsonTraceFileSink, FailuresAreReportedAndLeaveNoFile) {
  TempDir dir;
  try {
    // The .part file cannot be created in a missing directory, so the constructor throws.
    JsonTraceFileSink sink(dir.Path("missing/trace.json"), nullptr);
    FAIL() << "opened a file in a missing directory";
  } catch (const CFileException& error) {
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  }
  // The target name is taken by a directory: the rename fails at Close.
  std::filesystem::create_directories(dir.NarrowPath("trace.json/inside"));
  JsonTraceFileSink sink(dir.Path("trace.json"), nullptr);
  sink.Consume(Record(1, 0, {}));
  // The rename fails and throws, the .part file is removed, and the directory is left as it was.
  EXPECT_THROW(sink.Close(), CFileException);
  EXPECT_FALSE(std::filesystem::exists(dir.NarrowPath("trace.json.part")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.NarrowPath("trace.json/inside")));
}

}  // namespace
