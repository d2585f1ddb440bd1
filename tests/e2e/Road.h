#pragma once
// One run of the client on the desk, as a person meets it: a fresh per-user
// folder, and every other place a program might write (home, temporary
// folder, runtime folder, working folder) pointed at one more empty folder
// that must stay empty; a preloaded watch notes every path written to,
// wherever the code chose it. The client draws with the test font, so that its
// pictures do not depend on the machine's fonts, and records every text it
// draws.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "desk/ClientRun.h"
#include "desk/DemoRoad.h"
#include "desk/XDesk.h"
#include "support/ScratchFolder.h"

namespace VRQTest {

// Generous guards against hangs on a loaded machine; never a pace.
constexpr double kWindowGuard = 120;
constexpr double kPictureGuard = 60;

// Texts among those drawn (one a line) that read as raw string-table keys,
// each once: upper-case words joined by underscores, or a key of the table
// whose own text differs from its name ("CANCEL", where "Cancel" belongs).
std::vector<std::string> textKeysAmong(const std::string& drawnTexts, const std::string& stringTable);

// Each road runs on a bare screen and again under a window manager, since
// some faults show only with one.
class Road : public ::testing::TestWithParam<Desktop> {
 protected:
  Road();
  bool managed() const { return GetParam() == Desktop::WindowManager; }
  void SetUp() override;
  // A window manager gone during the road is named as the failure's cause.
  void TearDown() override;

  // The demo service as run.sh starts it, but with every contact's presence
  // held at its first state, so that the pictures of the road hold still;
  // with a contact named, that contact alone changes to the note after
  // `changeAtMs` (from the sign-in on) and stays so.
  void useDemoScenario(const std::string& changingContact = "", const std::string& note = "",
                       int changeAtMs = 0);

  void startClient(const std::vector<std::string>& arguments);
  // The sign-in of the demo's profile, as the first run makes it.
  void startFirstRun();

  // The first run's sign-in with the demo's password: its emergency-services
  // warning answered with its default button from the keyboard (with the
  // machine's fonts its button is not where the test font puts it), or,
  // when asked, ticked with the mouse so that it does not come again and
  // then answered with Return. The main window, or 0.
  unsigned long signInAtFirstRun(bool dontWarnAgain = false);

  // Fails unless the window of that title comes to show the reference
  // picture exactly; the picture it showed last is kept as
  // build/actual-<name>.
  void expectShows(const std::string& title, const std::string& name);
  // The demo user signs in on the sign-in window of a first run, and
  // answers the first sign-in's emergency-services warning with its default
  // button (OK) from the keyboard, which works with any fonts; the warning
  // has gone when it returns.


  // Under a window manager, the window of that title that the program
  // showed minimised and calling for attention (a ringing call, a request)
  // brought to the front with the keyboard, as a task bar does when the
  // person picks it; the keyboard stayed elsewhere until then. A bare
  // screen, which has no task bar, has restored it in front already.
  void turnToTheWindowCallingForAttention(const std::string& title);

  // Clicks at a point given in the own coordinates of the window of that
  // title.
  void clickIn(const std::string& title, int x, int y);
  void clickIn(const std::string& title, demo::AboveBottom at);
  // A key, or text, pressed once the window of that title has the keyboard:
  // a key pressed while a window manager has yet to focus a new window, or
  // while the pointer is off it on a screen without one, reaches another
  // window or none.
  void pressIn(const std::string& title, const std::string& keyName);
  // The pointer rested on the window of that title, at its top-left corner
  // where nothing answers it: a screen without a window manager gives the
  // keyboard to the window under the pointer, as a person's hand on the
  // mouse does after a window opened.
  void restPointerOn(const std::string& title);
  void typeIn(const std::string& title, const std::string& text);

  // Once the sign-in window shows: the password typed into it and its
  // button clicked.
  void signInWith(const std::string& password);

  // What the exit's question speaks of: nothing in progress, calls, or
  // collaborations (its box is as long as its text).
  enum class ExitDuring { Nothing, ACall, ACollaboration };
  // Exit in the main window's Login menu, and Yes to its question (shown as
  // the picture of that name): the client ends with status 0.
  void exitThroughTheLoginMenu(unsigned long mainWindow, const std::string& questionPicture,
                               ExitDuring during = ExitDuring::Nothing);

  // After the client ended: no lock file left, nothing written outside
  // QUENBY_HOME, the installation untouched, and no raw key shown.
  void expectCleanEnd() const;

  // Every file under the folder, as paths relative to it.
  static std::vector<std::string> filesUnder(const std::string& folder);
  // The installation's resources changed since the road began.
  std::vector<std::string> changedResources() const;
  // What the client wrote, made, removed or renamed outside QUENBY_HOME, as
  // the preloaded watch noted it ("call path" each).
  std::vector<std::string> writesOutsideHome() const;
  // The paths under `folder` the client opened for reading, as the watch
  // noted them.
  std::vector<std::string> readsUnder(const std::string& folder) const;
  // Texts drawn on the road, and titles of the windows it showed, that read
  // as raw string-table keys.
  std::vector<std::string> keysOnScreen() const;

  // An installation of the road's own (the program started from then on),
  // a copy of the build's with `iniLines` added to its client ini; the
  // build's stays as it is. Its folder.
  std::string installOfItsOwn(const std::string& iniLines);
  // The processes still running the call peer of the road's own
  // installation (their ids), as /proc shows them.
  std::vector<int> callPeersRunning() const;

  // The program started: the build's, or a copy in an installation of the road's own.
  std::string program_;
  ScratchFolder root_;
  std::string home_;
  std::string outside_;
  std::string drawnText_;
  std::string writeLog_;
  std::string readLog_;
  std::string scenario_;
  // The client draws with the machine's fonts (the README's pictures).
  bool realFonts_ = false;
  // With realFonts_: the road's reference pictures were drawn with the
  // machine's fonts as well, and are compared.
  bool machineFontPictures_ = false;
  // Set on top of the rest for the program's runs (a later one wins).
  std::vector<std::pair<std::string, std::string>> extraEnvironment_;
  // The trace channels the client opens (VRQ_TRACE_CHANNELS); none unless set.
  std::string traceChannels_;
  std::vector<std::string> titlesSeen_;
  std::chrono::system_clock::time_point began_;
  XDesk desk_;
  std::unique_ptr<ClientRun> client_;

 protected:
  // As expectShows, with the rectangles of the window (in its own
  // coordinates) left out of the comparison: they are painted over in one
  // colour in what is compared and kept, where a window shows what changes
  // by itself, such as a call's running timer.
  void expectShowsBlanking(const std::string& title, const std::string& name, const std::vector<ScreenRect>& blanked);
  // Conversations and chat rooms: lines that come and go (a party's
  // composing line) are seen in the record of drawn texts, which keeps them.
  // True once the client has drawn the text; false after `seconds`.
  bool waitUntilDrawn(const std::string& text, double seconds) const;
  // The client's record of drawn texts so far.
  std::string drawnSoFar() const;
  // What the window of that title shows once it has held still for two
  // seconds, saved to `path` (a picture for the README, drawn with the
  // machine's fonts); false when it could not be saved.
  bool saveOnceStill(const std::string& title, const std::string& path);
  // The voice engine's devices inside QUENBY_HOME (its voice.ini): a
  // microphone looping a 1000 Hz tone, and a speaker written to
  // speaker.wav.
  void useToneDevices();
  // ---- The run's own client ini ----
  // The client's runs read this over the installation's Keswin.ini
  // (QUENBY_CLIENT_INI), which stays as it is.
  void useClientIni(const std::string& text);
  std::string clientIni_;
  // ---- The tip of the day ----
  // Signed in on a first run, with the tip of the day a new profile shows
  // closed, so that input reaches the main window: the main window, or 0.
  unsigned long signInPastTheTip();
  // The tip of the day a start shows, closed at its cross; a failure that
  // says why when none came or it stayed.
  ::testing::AssertionResult closeTheTipOfTheDay();

  // ---- Profile preferences, declines in session windows ----
  // One preference of the profile a first run made, as the client stores it.
  bool storeProfilePreference(const std::string& group, const std::string& key, const std::string& value) const;
  // Every preference of the profile as it is on the disk, "group/key" to
  // its value; empty before the first run has made the profile.
  std::map<std::string, std::string> storedPreferences() const;
  // The ringing call of the session window of that title declined without
  // a reason, at its decline button (in the window's own coordinates); its
  // window has gone when it returns.
  void declineInTheSessionWindow(const std::string& title, int declineX, int declineY);

  // ---- A conversation with the demo's contact ----
  // A first run's sign-in, the main window drawn as main.png and the tip of
  // the day closed, then Send Instant Message (third in the context menu of
  // Ana Ribeiro, first of the buddy list) opens her session window, titled
  // kAnasSessionTitle. The main window is left in `mainWindow`.
 public:
  static constexpr const char* kAnasSessionTitle = "Ana Ribeiro (Available)";

 protected:
  void openAnasConversation(unsigned long& mainWindow);

  // ---- Pictures of windows side by side ----
 protected:
  // As expectShowsBlanking, for a rectangle of the screen (a window and the
  // one attached beside it); the rectangles left out are in the area's own
  // coordinates.
  void expectAreaShowsBlanking(const ScreenRect& area, const std::string& name,
                               const std::vector<ScreenRect>& blanked);

 private:
  // Looks for a picture until the test given accepts it (the last one seen
  // left in the picture given), as the desk's waits do.
  using PictureWait = std::function<bool(const std::function<bool(const Picture&)>&, Picture*)>;
  void expectLooksBlanking(const PictureWait& look, const std::string& name, const std::vector<ScreenRect>& blanked);
};

}  // namespace VRQTest
