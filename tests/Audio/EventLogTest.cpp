/*
 * Checks how audio events are counted, written and cleared, and when the log moves from
 * Audio1Env.txt to Audio0Env.txt. Events gather in memory until a flush, and a new format or a
 * change of folder during a call starts a new file. The tests read the files back from the
 * fixture's private folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "AudioEventLog.h"
#include "FerrowFixture.h"
#include "LibraryState.h"
#include "RtpApi.h"
#include "support/TextPattern.h"

using ferrowtest::FerrowTest;

TEST_F(FerrowTest, EventLinesCountSinceTheLastFlush) {
  SetRtpApiLogPath(folder_.c_str());
  ferrow::ReopenAudioEventLog();
  // Three errors on one event make one line with the count 3 and the last error, 8003, in hex as
  // 00001f43.
  for (int error : {8001, 8002, 8003}) ferrow::CountAudioEvent(le_GIPSVE_SetMicVolume, error);
  // Both indexes lie outside the range of events and must leave no line, which the pattern's
  // anchors at both ends verify.
  ferrow::CountAudioEvent(le_MaxLogableEvent, 1);
  ferrow::CountAudioEvent(-1, 1);
  ferrow::CountAudioEvent(le_WinVista, -2);
  ferrow::FlushAudioEvents();
  ferrow::FlushAudioEvents();  // nothing counted since: no lines
  ferrow::CloseAudioEventLog();

  std::string text = readFile("Audio1Env.txt");
  // Names are right-aligned in 50 columns: 28 spaces before 22 characters, 39 before 11. The error
  // -2 appears as fffffffe.
  const VRQTest::TextPattern line(
      "^ {28}le_GIPSVE_SetMicVolume 00001f43 [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\\.[0-9]{3}        3\\n"
      " {39}le_WinVista fffffffe [0-9:.]{12}        1\\n$");
  EXPECT_TRUE(line.matches(text)) << text;
}

TEST_F(FerrowTest, EachCallSetUpRotatesTheLogFiles) {
  SetRtpApiLogPath(folder_.c_str());
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  ReleaseAudioEventLogFile();
  std::string first = readFile("Audio1Env.txt");
  EXPECT_NE(first.find("le_MixerInitialize"), std::string::npos);
  EXPECT_NE(first.find("le_AudioSetFormat"), std::string::npos);

  ASSERT_EQ(AudioSetFormat(0, 8), 0);
  EXPECT_EQ(readFile("Audio0Env.txt"), first) << "the call before keeps its log";
  std::string second = readFile("Audio1Env.txt");
  // The mixer was initialised once, before the first log, so its absence here shows that counts do
  // not carry over into the next file.
  EXPECT_EQ(second.find("le_MixerInitialize"), std::string::npos);
  EXPECT_NE(second.find("le_GetWaveDevId_In"), std::string::npos);

  // Counted while no log is open: cleared by the next flush, not written.
  ReleaseAudioEventLogFile();
  ferrow::CountAudioEvent(le_RtpSetAGC, 1);
  ferrow::FlushAudioEvents();
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  ReleaseAudioEventLogFile();
  EXPECT_EQ(readFile("Audio1Env.txt").find("le_RtpSetAGC"), std::string::npos);
}

TEST_F(FerrowTest, LogFolderChangesRotateOnlyWhenTheFolderChanges) {
  // These files exist only to create the folders, as the log does not create a missing one.
  writeFile("one/.keep", "");
  writeFile("two/.keep", "");
  SetRtpApiLogPath(path("one").c_str());
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  std::string during = readFile("one/Audio1Env.txt");

  SetRtpApiLogPath(path("one").c_str());
  EXPECT_FALSE(exists("one/Audio0Env.txt")) << "the same folder again rotates nothing";

  SetRtpApiLogPath(path("two").c_str());
  EXPECT_TRUE(exists("two/Audio1Env.txt")) << "a new folder while a call runs rotates there at once";
  EXPECT_EQ(readFile("one/Audio1Env.txt"), during);
  // A null path keeps the folder set last.
  SetRtpApiLogPath(nullptr);
  EXPECT_EQ(ferrow::audioEventLogFolder(), path("two"));
}

TEST_F(FerrowTest, WithoutAFolderTheLogGoesToTheUsersLogFolder) {
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  ReleaseAudioEventLogFile();
  EXPECT_EQ(ferrow::audioEventLogFolder(), path("logs"));
  EXPECT_NE(readFile("logs/Audio1Env.txt").find("le_AudioSetFormat"), std::string::npos);
}

TEST_F(FerrowTest, AMissingFolderLeavesNoFileAndStillClearsEvents) {
  SetRtpApiLogPath(path("missing").c_str());
  ferrow::ReopenAudioEventLog();
  ferrow::CountAudioEvent(le_RtpSetAGC, 1);
  ferrow::FlushAudioEvents();
  // The flush resets the count even though there was no file to write to.
  EXPECT_EQ(ferrow::audioEventCount(le_RtpSetAGC), 0);
  EXPECT_FALSE(exists("missing"));
}

// The writers' lock file sits beside the log it guards, inside the per-user
// folder: nothing goes to the session's runtime folder.
TEST_F(FerrowTest, TheLogsLockFileStaysBesideTheLog) {
  writeFile("runtime/.keep", "");
  const char* before = std::getenv("XDG_RUNTIME_DIR");
  // The value is copied because the pointer from getenv may no longer be valid after setenv.
  const std::string saved = before != nullptr ? before : "";
  setenv("XDG_RUNTIME_DIR", path("runtime").c_str(), 1);
  ASSERT_GT(MixerInitialize(0, nullptr), 0);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  ReleaseAudioEventLogFile();
  // A variable that was unset is removed again, not left behind as an empty string.
  if (before != nullptr) {
    setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
  EXPECT_TRUE(exists("logs/ZvAudioEventMutex.lock"));
  EXPECT_FALSE(exists("runtime/ZvAudioEventMutex.lock"));
}
