/*
 * Replay records are checked here as text, as compressed bytes and as a live recording. The first
 * tests build a record in memory, pass it to the parser and look at the fields filled in or at the
 * message returned; formatting the parsed record again shows whether anything changed on the way.
 * The last test goes through a temporary file: Recorder logs calls made on the virtual platform's
 * window, and Player then answers the same calls from the events read back. The calls have to come
 * in the order recorded. The tests share only the constant header text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

#include "platform/replay/Player.h"
#include "platform/replay/Recorder.h"
#include "platform/replay/ReplayLog.h"
#include "platform/virtual/VirtualPlatform.h"

namespace fs = std::filesystem;

using platform::replay::EventKind;
using platform::replay::ParseReplay;
using platform::replay::ReplayRecord;

namespace {
const std::string kHeader = "kestran-replay 1\ndriver runner\noption scene Stage\nrand 7\ndepth 16\nsave sys 0aff\nevents\n";
}

TEST(ReplayLog, ReadsHeaderAndEventsAsWritten) {
  ReplayRecord record;
  std::string error;
  const std::string text = kHeader +
                           "now 500\ntake 256 13 0 0 0 0\nempty\npresent 00112233445566ff 1\n"
                           "message 82a0\ndialog -\nexit 0\nend\n";
  ASSERT_TRUE(ParseReplay(text, record, error)) << error;
  EXPECT_EQ(record.header.driver, "runner");
  EXPECT_EQ(record.header.options.at("scene"), "Stage");
  EXPECT_EQ(record.header.randState, 7u);
  EXPECT_EQ(record.header.desktopDepth, 16);
  ASSERT_EQ(record.header.saveFiles.size(), 1u);
  // The save file's bytes are written as hex pairs: 0aff reads back as the two bytes 0x0a and
  // 0xff.
  EXPECT_EQ(record.header.saveFiles[0].second, std::string("\x0a\xff", 2));
  // Stops the test on a wrong count, since the checks below index into events and the loop pairs
  // each one with an entry of lines.
  ASSERT_EQ(record.events.size(), 7u);
  EXPECT_EQ(record.events[1].kind, EventKind::kTake);
  EXPECT_EQ(record.events[1].numbers, (std::vector<int64_t>{256, 13, 0, 0, 0, 0}));
  // Lines count from 1 and include the header: seven header lines, then now is 8, take 9, empty 10
  // and present 11.
  EXPECT_EQ(record.events[3].line, 11);
  // Each event reads back as the line it came from.
  const char* lines[] = {"now 500", "take 256 13 0 0 0 0", "empty", "present 00112233445566ff 1", "message 82a0",
                         "dialog -", "exit 0"};
  for (size_t i = 0; i < record.events.size(); ++i) EXPECT_EQ(FormatEvent(record.events[i]), lines[i]);
}

// A damaged record is refused as a whole, with the line at fault, before anything runs.
TEST(ReplayLog, DamagedRecordsAreRefusedWithTheLine) {
  struct Case {
    std::string text;
    // Part of the message is enough: it is searched for inside the error, not compared with the
    // whole.
    std::string says;
  };
  const Case cases[] = {
      {"", "empty"},
      {"P\x89NG binary\n", "not a KESTRAN replay"},
      {"kestran-replay 9\nevents\nend\n", "made by a newer KESTRAN (replay format 9); this version reads formats 1 to 2"},
      {"kestran-replay 0\nevents\nend\n", "line 1: record format '0' is not one this game knows"},
      {"kestran-replay 2\ndriver stage\ndata 12345\nevents\nend\n", "line 3: 'data' needs a 16-digit hex digest"},
      {"kestran-replay 2\ndriver stage\nkeys 37 x\nevents\nend\n", "line 3: 'keys' needs key codes"},
      {"kestran-replay 2\ndriver stage\nkeys 37 9999\nevents\nend\n", "line 3: 'keys' needs key codes"},
      {"kestran-replay 2\ndriver stage\nstate stage\nevents\nend\n", "line 3: 'state' needs a name and a value"},
      {"kestran-replay 2\ndriver stage\nresult score 1 2\nevents\nend\n", "line 3: 'result' needs a name and a value"},
      {"kestran-replay 2\ngame 1.0 beta\ndriver stage\nevents\nend\n", "line 2: 'game' needs the version"},
      {"kestran-replay 1\nevents\nend\n", "line 2: the header names no driver"},
      {"kestran-replay 1\ndriver runner\nsave ../../etc/passwd 00\nevents\nend\n", "line 3: 'save' needs a plain"},
      {"kestran-replay 1\ndriver runner\nsave sys 0\nevents\nend\n", "line 3: 'save' needs"},
      {kHeader + "now 500\nteleport 3\nend\n", "line 9: unknown event 'teleport'"},
      {kHeader + "take 256 13\nend\n", "line 8: 'take' takes 6 values, not 2"},
      {kHeader + "now 5x0\nend\n", "line 8: 'now': '5x0' is not a number"},
      {kHeader + "now 99999999999999999999\nend\n", "is not a number"},
      {kHeader + "present 1234 1\nend\n", "16-digit hex hash"},
      {kHeader + "message 8g\nend\n", "needs hex text"},
      {kHeader + "now 500\nnow 510\n", "cut short: no 'end' line after line 9 (2 events read)"},
      {kHeader + "now 500\nno", "line 9: the record is cut off in the middle of a line"},
      {kHeader + "now 500\nend\nnow 600\n", "line 10: text after the 'end' line"},
  };
  for (const Case& c : cases) {
    // A new record and error for each case, so that no message or field left by the case before
    // can satisfy the checks.
    ReplayRecord record;
    std::string error;
    EXPECT_FALSE(ParseReplay(c.text, record, error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << "got: " << error << "\nwanted: " << c.says;
    // Many rows name a valid driver before the line at fault, so an empty driver shows that header
    // fields already read are not handed out either.
    EXPECT_TRUE(record.events.empty() && record.header.driver.empty()) << "read in part: " << c.text;
  }
}

// What a version-2 header holds reads back as it was written, and the text is the same
// written again: nothing is lost or reordered between the game and the file.
TEST(ReplayLog, TheStartOfAnAttemptReadsBackAsWritten) {
  ReplayRecord record;
  record.header.gameVersion = "1.0.0.1";
  record.header.dataDigest = "0123456789abcdef";
  record.header.driver = "stage";
  // The placement's four numbers are joined by commas and so stay one word; a result value of two
  // words is refused in the table above.
  record.header.state = {{"stage", "1"}, {"placement", "10,20,640,500"}};
  record.header.heldKeys = {37, 90};
  record.header.result = {{"score", "1806000"}, {"cleared", "1"}};
  record.header.randState = 12345;
  record.header.desktopDepth = 24;
  platform::replay::ReplayEvent now;
  // Only the numbers are set; the event keeps its default kind.
  now.numbers = {500};
  record.events = {now};
  const std::string text = platform::replay::FormatRecord(record);
  ReplayRecord read;
  std::string error;
  ASSERT_TRUE(ParseReplay(text, read, error)) << error;
  // The format was never set above, so the 2 comes from the replay code itself.
  EXPECT_EQ(read.header.format, 2);
  EXPECT_EQ(read.header.gameVersion, "1.0.0.1");
  EXPECT_EQ(read.header.dataDigest, "0123456789abcdef");
  EXPECT_EQ(read.header.state, record.header.state);
  EXPECT_EQ(read.header.heldKeys, record.header.heldKeys);
  EXPECT_EQ(read.header.result, record.header.result);
  EXPECT_EQ(read.header.randState, 12345u);
  EXPECT_EQ(read.header.desktopDepth, 24);
  // Comparing the whole text also covers what the field checks above leave out, such as the event.
  EXPECT_EQ(platform::replay::FormatRecord(read), text);
}

// Kept replays are compressed: they read as the plain text does, and a damaged, cut, padded
// or swollen one is refused with what is wrong, never read in part.
TEST(ReplayLog, CompressedRecordsReadAsPlainOnesAndDamageIsTold) {
  std::string text = kHeader;
  // Each pass adds two events, so 2000 passes give the 4000 expected below. Text this repetitive
  // should shrink to well under a quarter.
  for (int i = 0; i < 2000; ++i) text += "now " + std::to_string(500 + i) + "\nempty\n";
  text += "end\n";
  const std::string packed = platform::replay::CompressRecord(text);
  // An empty result would pass the size check below and leave no byte to flip.
  ASSERT_FALSE(packed.empty());
  EXPECT_LT(packed.size(), text.size() / 4);
  ReplayRecord record;
  std::string error;
  ASSERT_TRUE(platform::replay::ParseReplayBytes(packed, record, error)) << error;
  EXPECT_EQ(record.events.size(), 4000u);

  std::string flipped = packed;
  // XOR with a nonzero value is certain to change the byte.
  flipped[packed.size() / 2] ^= 0x55;
  std::string swollen = "kestran-replay 1\ndriver runner\nevents\n";
  // The header lines plus this filler exceed the limit by the header's length. The filler is no
  // valid event either, so the expected message shows that size is judged before the events are
  // parsed.
  swollen.append(platform::replay::kLargestRecord, '#');
  const struct {
    const char* what;
    std::string bytes;
    const char* says;
  } damaged[] = {
      {"cut", packed.substr(0, packed.size() / 2), "cut short"},
      {"flipped", flipped, "damaged"},
      {"padded", packed + "tail", "something follows"},
      {"swollen", platform::replay::CompressRecord(swollen), "too large to be a replay"},
  };
  for (const auto& c : damaged) {
    SCOPED_TRACE(c.what);
    // On the first pass record still holds the 4000 events of the good parse, so finding it empty
    // afterwards shows that a refusal clears old contents too.
    EXPECT_FALSE(platform::replay::ParseReplayBytes(c.bytes, record, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    EXPECT_TRUE(record.events.empty());
  }
}

// The window's frame travels with a record: the replay answers what the recorded window
// said, and a record made before the game asked for it answers that there was none.
TEST(ReplayLog, TheWindowsFrameIsRecordedAndAnswered) {
  const platform::FrameBorders frame{4, 30, 4, 4};
  const platform::WindowPlacement placed{640, 301, 640, 500};
  // The random number keeps test runs going on at the same time from using the same file.
  const fs::path path = fs::temp_directory_path() / ("kestran-frame-" + std::to_string(std::random_device{}()) + ".replay");
  platform::VirtualPlatform vp;
  vp.window.frame = frame;
  {
    platform::replay::Recorder recorder(vp.services(), nullptr);
    std::string error;
    ASSERT_TRUE(recorder.Start(path.string(), "game", {}, error)) << error;
    // The call goes through the recorder's services, which pass on the virtual window's answer and
    // log it. This becomes event 0 and the Place below event 1.
    EXPECT_EQ(recorder.services().window->Borders(), frame);
    recorder.services().window->Place(placed);
    recorder.Finish();
  }
  ReplayRecord record;
  std::string error;
  ASSERT_TRUE(platform::replay::ReadReplayFile(path.string(), record, error)) << error;
  fs::remove(path);
  ASSERT_EQ(record.events.size(), 2u);
  EXPECT_EQ(FormatEvent(record.events[0]), "borders 4 30 4 4");

  for (bool earlier : {false, true}) {
    SCOPED_TRACE(earlier ? "a record from before" : "as recorded");
    ReplayRecord replayed = record;
    // Without the borders event, Place comes first. Borders must then answer with an empty frame
    // and leave that event unconsumed for the Place call.
    if (earlier) replayed.events.erase(replayed.events.begin());
    platform::replay::Player player(replayed);
    EXPECT_EQ(player.services().window->Borders(), earlier ? platform::FrameBorders{} : frame);
    player.services().window->Place(placed);  // the next event is still the one it must be
  }
}
