// What the external handler receives during an installation, under the two
// filters Setup installs, parsed as Setup's handler parses the texts; the UI
// settings each setter gives back; the log.

#include <gtest/gtest.h>
#include <msi.h>

#include <cwchar>

#include <kernel/utf8.h>

#include "platform/msi/MsiFixture.h"

namespace {

using MsiTest::Message;
using MsiTest::MsiRun;

// A message as Setup's handler reads it: the kind's name, then for progress
// the numbered fields, for action starts the action and its description
// (the time checked for its shape), and the text itself for the others.
std::string parsed(const Message& m) {
  const std::string text = win::toUtf8(m.text);
  switch (m.kind) {
    case INSTALLMESSAGE_PROGRESS:
    case INSTALLMESSAGE_COMMONDATA: {
      // "1: k 2: a 3: b 4: c": fields by their numbers, single blanks between.
      EXPECT_GE(text.size(), 7u);
      // Field 1 is taken to be one digit: in "1: 0 2: 4000" the digit is at index 3 and " 2: "
      // fills 4 to 7.
      EXPECT_EQ(text.compare(0, 3, "1: "), 0) << text;
      EXPECT_EQ(text.compare(4, 4, " 2: "), 0) << text;
      return (m.kind == INSTALLMESSAGE_PROGRESS ? "PROGRESS " : "COMMONDATA ") + text;
    }
    case INSTALLMESSAGE_ACTIONSTART: {
      // "Action hh:mm:ss: Name. Description"
      int h = -1, mi = -1, s = -1;
      // One element more than the 255 characters the format admits, for the terminator.
      wchar_t rest[256] = {};
      // A result of 4 means that the three numbers and at least one character after them were
      // read. The numbers start at -1, so one that was not read also fails the range check below.
      EXPECT_EQ(std::swscanf(m.text.c_str(), L"Action %2d:%2d:%2d: %255l[^\n]", &h, &mi, &s, rest), 4) << text;
      EXPECT_TRUE(h >= 0 && h < 24 && mi >= 0 && mi < 60 && s >= 0 && s < 60) << text;
      const std::wstring tail(rest);
      const std::size_t dot = tail.find(L'.');
      // "InstallFiles. Copying new files" splits into "InstallFiles" and "Copying new files".
      // Without a dot, `dot` is npos and the whole tail is the action.
      std::string action = win::toUtf8(tail.substr(0, dot));
      std::string description = dot == std::wstring::npos ? "" : win::toUtf8(tail.substr(dot + 1));
      while (!description.empty() && description[0] == ' ') description.erase(0, 1);
      return "ACTIONSTART " + action + " / " + description;
    }
    case INSTALLMESSAGE_ACTIONDATA:
      return "ACTIONDATA " + text;
    case INSTALLMESSAGE_INFO:
      return "INFO " + text;
    case INSTALLMESSAGE_INITIALIZE:
      return "INITIALIZE";
    case INSTALLMESSAGE_TERMINATE:
      return "TERMINATE";
    case INSTALLMESSAGE_ERROR:
      // The flags are shown for errors alone; the other kinds drop them.
      return "ERROR " + std::to_string(m.flags) + " " + text;
    default:
      return "OTHER " + text;
  }
}

// Follows the default sequence and tables of demoDescription(), so a change there needs one here.
// The total of 4000 is four steps of 1000: two files and two registry values, each an ACTIONDATA
// followed by its progress. addon.dat is missing because ADDCHECK is "0" by default. `prefix` must
// end in a slash, since "bin/" is joined straight to it.
std::vector<std::string> expectedInstall(const std::string& prefix) {
  return {"INITIALIZE",
          "COMMONDATA 1: 0 2: 1033 3: 1252 ",
          "COMMONDATA 1: 1 2: Demo Product ",
          "COMMONDATA 1: 2 2: 1 ",
          "PROGRESS 1: 0 2: 4000 3: 0 4: 0 ",
          "ACTIONSTART CostInitialize / ",
          "ACTIONSTART InstallValidate / ",
          "ACTIONSTART InstallInitialize / ",
          "ACTIONSTART InstallFiles / Copying new files",
          "PROGRESS 1: 1 2: 1000 3: 1 ",
          "ACTIONDATA File: readme.txt,  Directory: " + prefix,
          "PROGRESS 1: 2 2: 1000 3: 0 ",
          "ACTIONDATA File: tool.dat,  Directory: " + prefix + "bin/",
          "PROGRESS 1: 2 2: 1000 3: 0 ",
          "ACTIONSTART WriteRegistryValues / Writing system registry values",
          "ACTIONDATA Key: Software\\Demo, Name: InstallPath",
          "PROGRESS 1: 2 2: 1000 3: 0 ",
          "ACTIONDATA Key: Software\\Demo, Name: Count",
          "PROGRESS 1: 2 2: 1000 3: 0 ",
          "ACTIONSTART RegisterProduct / Registering product",
          "ACTIONSTART InstallFinalize / ",
          "INFO Product: Demo Product -- Installation completed successfully.",
          "TERMINATE"};
}

TEST_F(MsiRun, TheHandlerSeesTheRunInTheInstallersTextsUnderBothFilters) {
  for (DWORD filter : {0x3F9Fu, 0x7F9Fu}) {
    SCOPED_TRACE(filter);
    // On the second pass the recorder still holds the first run and its removal, which report to
    // the same handler.
    recorder_.messages.clear();
    MsiSetExternalUIW(&MsiTest::Recorder::handler, filter, &recorder_);
    ASSERT_EQ(install(), ERROR_SUCCESS);
    std::vector<std::string> seen;
    for (const Message& m : recorder_.messages) seen.push_back(parsed(m));
    // Comparing the whole list also catches a message too many or out of order.
    EXPECT_EQ(seen, expectedInstall(prefix_.path() + "/"));
    // Removes the product, so that the second filter also sees a first installation and not one
    // over an installed product.
    ASSERT_EQ(MsiInstallProductW(package().c_str(), L"REMOVE=ALL"), ERROR_SUCCESS);
  }
}

// With readme.txt gone from the source tree the first copy fails, which yields a genuine error
// message. The narrower filter replaces the constructor's, so of the whole run just the error and
// the end arrive.
TEST_F(MsiRun, TheFilterSelectsTheKindsAndAnErrorCarriesItsFlags) {
  ::unlink(source_.file("Demo/readme.txt").c_str());
  MsiSetExternalUIW(&MsiTest::Recorder::handler, INSTALLLOGMODE_ERROR | INSTALLLOGMODE_TERMINATE, &recorder_);
  ASSERT_EQ(install(), static_cast<UINT>(ERROR_INSTALL_FAILURE));
  ASSERT_EQ(recorder_.messages.size(), 2u);
  // The 16 is the flags part of the message type, which Recorder::handler split from the kind.
  EXPECT_EQ(parsed(recorder_.messages[0]),
            "ERROR 16 Error 1308. Source file not found: " + source_.path() + "/Demo/readme.txt");
  EXPECT_EQ(parsed(recorder_.messages[1]), "TERMINATE");
}

// Serves as a second address to compare with; no installation runs while it is set.
int WINAPI otherHandler(LPVOID, UINT, LPCWSTR) { return 0; }

TEST(MsiUiSettings, EachSetterGivesBackWhatItReplaced) {
  // The UI settings belong to the process, so the level found here is kept and put back below.
  const INSTALLUILEVEL first = MsiSetInternalUI(INSTALLUILEVEL_NONE, nullptr);
  EXPECT_EQ(MsiSetInternalUI(static_cast<INSTALLUILEVEL>(INSTALLUILEVEL_NONE | INSTALLUILEVEL_SOURCERESONLY), nullptr),
            INSTALLUILEVEL_NONE);
  EXPECT_EQ(MsiSetInternalUI(first, nullptr), INSTALLUILEVEL_NONE | INSTALLUILEVEL_SOURCERESONLY);
  // A refused level must leave the setting alone: the next call, which changes nothing, still
  // reports `first`.
  EXPECT_EQ(MsiSetInternalUI(static_cast<INSTALLUILEVEL>(9), nullptr), INSTALLUILEVEL_NOCHANGE) << "no such level";
  EXPECT_EQ(MsiSetInternalUI(INSTALLUILEVEL_NOCHANGE, nullptr), first);

  const INSTALLUI_HANDLERW before = MsiSetExternalUIW(&otherHandler, 0x3F9F, nullptr);
  EXPECT_EQ(MsiSetExternalUIW(&MsiTest::Recorder::handler, 0x7F9F, nullptr), &otherHandler);
  // Puts the earlier handler back and shows that the one set last is given back in turn.
  EXPECT_EQ(MsiSetExternalUIW(before, 0, nullptr), &MsiTest::Recorder::handler);
}

TEST_F(MsiRun, TheLogHoldsTheSelectedKindsAndIsOverwrittenUnlessAskedToAppend) {
  // Lies beside the prefix, outside the installed tree; the process id keeps test processes
  // running side by side off each other's log.
  const std::string log = prefix_.file("../install-" + std::to_string(::getpid()) + ".log");
  VRQTest::writeFile(log, "an old log\n");
  ASSERT_EQ(MsiEnableLogW(0x3F9F, win::fromUtf8(log).c_str(), 0), ERROR_SUCCESS);
  ASSERT_EQ(install(), ERROR_SUCCESS);
  const std::string text = VRQTest::readFile(log);
  // The attributes were 0, so the old content had to go.
  EXPECT_EQ(text.find("an old log"), std::string::npos);
  EXPECT_NE(text.find("ACTIONSTART: Action "), std::string::npos) << text;
  // A log line is the kind's name, a colon and the text the handler would get.
  EXPECT_NE(text.find("PROGRESS: 1: 0 2: 4000 3: 0 4: 0 "), std::string::npos) << text;
  EXPECT_NE(text.find("INFO: Product: Demo Product -- Installation completed successfully."), std::string::npos);
  // Asked to append, the next run adds to what the last one wrote.
  ASSERT_EQ(MsiEnableLogW(0x3F9F, win::fromUtf8(log).c_str(), INSTALLLOGATTRIBUTES_APPEND), ERROR_SUCCESS);
  // Enabling the log in append mode writes nothing by itself.
  EXPECT_EQ(VRQTest::readFile(log), text);
  ASSERT_EQ(install(), ERROR_SUCCESS);
  const std::string both = VRQTest::readFile(log);
  // The first run's text must stand unchanged at the head of the file, with the second run's after
  // it.
  EXPECT_EQ(both.compare(0, text.size(), text), 0) << both;
  EXPECT_GT(both.size(), text.size());
  ASSERT_EQ(MsiEnableLogW(INSTALLLOGMODE_ERROR, win::fromUtf8(log).c_str(), 0), ERROR_SUCCESS);
  // Without the append attribute the file is emptied by the call itself, before any installation
  // runs.
  EXPECT_EQ(VRQTest::readFile(log), "");
  // Appending to a log not there yet starts it.
  ::unlink(log.c_str());
  ASSERT_EQ(MsiEnableLogW(INSTALLLOGMODE_ERROR, win::fromUtf8(log).c_str(), INSTALLLOGATTRIBUTES_APPEND),
            ERROR_SUCCESS);
  EXPECT_TRUE(VRQTest::fileExists(log));
  // The folder does not exist, so the log cannot be created and the call reports it at once.
  EXPECT_EQ(MsiEnableLogW(INSTALLLOGMODE_ERROR, L"/nonexistent-folder/x.log", 0),
            static_cast<UINT>(ERROR_INVALID_PARAMETER));
  ::unlink(log.c_str());
}

}  // namespace
