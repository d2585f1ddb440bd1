// What the client program tells a person at a terminal: the list of its
// options, and how to start it when there is no X server.
#include <gtest/gtest.h>

#include <string>

#include "desk/ClientRun.h"
#include "support/ScratchFolder.h"

namespace VRQTest {
namespace {

struct Printed {
  int status;
  std::string text;
};

Printed runWithoutScreen(const std::vector<std::string>& arguments) {
  ScratchFolder folder;
  ClientStart start;
  start.program = QUENBY_PROGRAM;
  start.arguments = arguments;
  start.outputFile = folder.file("output.txt");
  start.environment = {{"DISPLAY", ""}, {"QUENBY_DISPLAY", ""}, {"QUENBY_HOME", folder.file("home")}};
  ClientRun run(start);
  const int status = run.waitForExit(120);
  return Printed{status, run.output()};
}

TEST(Program, HelpListsEveryOptionAndEndsAtOnce) {
  for (const char* asking : {"--help", "-h", "/?"}) {
    const Printed printed = runWithoutScreen({asking});
    EXPECT_EQ(0, printed.status) << asking;
    for (const char* option :
         {"-createprofile:", "-profile", "-showProfileMgr", "-lcid=", "-alreadyRunning", "-Register", "-noOlvaran",
          "-mutexHandle", "-mutexProcessId", "QUENBY_HOME", "QUENBY_DISPLAY", "DISPLAY", "QUENBY_CLIENT_INI",
          "QUENBY_VIDEO_NO_CAMERA", "xvfb-run"}) {
      EXPECT_NE(std::string::npos, printed.text.find(option)) << asking << " does not list " << option;
    }
  }
}

TEST(Program, WithoutAnXServerItSaysHowToStartItUnderAVirtualOne) {
  const Printed printed = runWithoutScreen({});
  EXPECT_EQ(2, printed.status);
  EXPECT_NE(std::string::npos, printed.text.find("no X11 screen")) << printed.text;
  EXPECT_NE(std::string::npos, printed.text.find("xvfb-run")) << printed.text;
}

}  // namespace
}  // namespace VRQTest
