/*
 * Writes small Keswin.ini files, runs MixerInitialize and reads the outcome from ferrow::state().
 * The tests cover how lines are parsed, which folder's file wins, and how the trace key switches
 * the engine's trace file on. Initialisation is what reads the file, so a changed or removed file
 * takes effect only at the next MixerInitialize.
 */
#include <gtest/gtest.h>

#include <string>

#include "FerrowFixture.h"
#include "LibraryState.h"
#include "Misc/FileUtils.h"
#include "Misc/StringUtils.h"
#include "RtpApi.h"
#include "RtpApiInternal.h"

using ferrow::state;
using ferrowtest::FerrowTest;

namespace {

struct Settings {
  bool trace, gqos, filter, micBoostDisabled;
  int payloadType;
};

Settings current() {
  auto& s = state();
  return {s.traceEnabled, s.gqosEnabled, s.sourceFilterEnabled, s.micBoostDisabled, s.dtmf2833PayloadType};
}

}  // namespace

// A value that does not parse as a whole leaves the default: 101a keeps 110. Numbers follow C
// prefixes, so 0x65 and 0145 are both 101. In the two rows about five keys, the first five lines
// use up the allowance, and the 96 on the sixth is not read.
TEST_F(FerrowTest, SettingsFromTheClientIni) {
  const Settings defaults{false, true, true, true, 110};
  // Named here because its row keeps only the c_str() pointer, which must stay valid through the
  // loop.
  const std::string longLine = std::string(300, 'x') + "audioTrace=1\n";
  struct Case {
    const char* what;
    const char* ini;  // null: no file
    Settings expected;
  } cases[] = {
      {"no ini file", nullptr, defaults},
      {"key in capitals, in a section", "[Audio]\nAUDIOTRACE=1\n", {true, true, true, true, 110}},
      {"blank before the equals sign", "audioTrace =1\n", defaults},
      {"empty value", "audioTrace=\n", defaults},
      {"hexadecimal payload type", "audio2833PT=0x65\n", {false, true, true, true, 101}},
      {"octal payload type", "audio2833PT=0145\n", {false, true, true, true, 101}},
      {"payload type with trailing letters", "audio2833PT=101a\n", defaults},
      {"'no' is not '0'", "audioDisableMicBoost=no\n", defaults},
      {"switched off", "audioDisableMicBoost=0\naudioGQOS=0\naudioFilter=0\n", {false, false, false, false, 110}},
      {"reading stops after five keys",
       "audioTrace=0\naudioTrace=0\naudioTrace=0\naudioGQOS=1\naudioFilter=1\naudio2833PT=96\n", defaults},
      {"empty values count towards five",
       "audioTrace=\naudioTrace=\naudioTrace=\naudioTrace=\naudioTrace=\naudio2833PT=96\n", defaults},
      {"comments and other keys are skipped",
       "; audio2833PT=96\nname=value\naudio2833PT=97\n",
       {false, true, true, true, 97}},
      {"a long line is read in pieces", longLine.c_str(), defaults},
      {"windows line ends", "audioTrace=1\r\naudio2833PT=98\r\n", {true, true, true, true, 98}},
  };
  for (const auto& c : cases) {
    // Removed first so that a row with a null ini really runs without a file.
    std::remove(path("data/Keswin.ini").c_str());
    if (c.ini != nullptr) writeFile("data/Keswin.ini", c.ini);
    // Switched on so that the agcEnabled check below can see initialisation switch it off.
    RtpSetAGC(1);
    MixerInitialize(0, nullptr);
    Settings s = current();
    EXPECT_EQ(s.trace, c.expected.trace) << c.what;
    EXPECT_EQ(s.gqos, c.expected.gqos) << c.what;
    EXPECT_EQ(s.filter, c.expected.filter) << c.what;
    EXPECT_EQ(s.micBoostDisabled, c.expected.micBoostDisabled) << c.what;
    EXPECT_EQ(s.payloadType, c.expected.payloadType) << c.what;
    EXPECT_FALSE(state().agcEnabled) << c.what << ": every initialisation resets what the exports set";
  }
}

TEST_F(FerrowTest, IniFileIsLookedForBelowThenBesideTheCurrentFolder) {
  writeFile("work/../data/Keswin.ini", "audio2833PT=101\n");
  writeFile("work/data/Keswin.ini", "audio2833PT=102\n");
  // From work, both files are in reach, data/ with 102 and ../data/ with 101, so the result shows
  // which is tried first.
  ASSERT_EQ(::chdir(path("work").c_str()), 0);
  MixerInitialize(0, nullptr);
  EXPECT_EQ(state().dtmf2833PayloadType, 102);
  std::remove(path("work/data/Keswin.ini").c_str());
  MixerInitialize(0, nullptr);
  EXPECT_EQ(state().dtmf2833PayloadType, 101) << "the data folder beside the current one";
  // Last, the data folder beside the program's own folder.
  EXPECT_EQ(ferrow::iniFileCandidate(2), VRQ::toCurrentCodePage(VRQ::getInstallationPath()) + "/data/Keswin.ini");
}

TEST_F(FerrowTest, TraceSettingTurnsTheEngineTraceOn) {
  writeFile("data/Keswin.ini", "audioTrace=1\n");
  std::string traceFile = path("engine-trace.txt");
  ASSERT_GT(MixerInitialize(0, const_cast<char*>(traceFile.c_str())), 0);
  ASSERT_EQ(AudioSetFormat(0, 0), 0);
  EXPECT_NE(readFile("engine-trace.txt").find("created"), std::string::npos);
  // Terminating turns the trace off; without the key it stays off.
  RtpTerminateGips();
  // Taken after RtpTerminateGips, so that anything written while terminating is already included
  // and only output from the second initialisation could make a difference.
  std::string before = readFile("engine-trace.txt");
  std::remove(path("data/Keswin.ini").c_str());
  MixerInitialize(0, nullptr);
  AudioSetFormat(0, 0);
  EXPECT_EQ(readFile("engine-trace.txt"), before);
}
