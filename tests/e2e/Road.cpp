#include "Road.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <thread>

#include "desk/DemoRoad.h"
#include "desk/ToneWav.h"
#include "nlohmann/json.hpp"
#include "sqlite3.h"
#include "support/TextPattern.h"

namespace VRQTest {

namespace fs = std::filesystem;

namespace {

// The picture with the rectangles (in its own coordinates) painted over in
// one colour, where what is shown changes by itself (a running call timer).
Picture blank(Picture picture, const std::vector<ScreenRect>& rects) {
  for (const ScreenRect& r : rects)
    for (int y = std::max(0, r.y); y < std::min(picture.height, r.y + r.height); ++y)
      for (int x = std::max(0, r.x); x < std::min(picture.width, r.x + r.width); ++x)
        picture.pixels[static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)] = 0xff00ff;
  return picture;
}

// How a picture differs from its reference: the sizes, or how many pixels
// and within which rectangle.
std::string howItDiffers(const Picture& shown, const Picture& expected) {
  if (shown.width != expected.width || shown.height != expected.height)
    return "it was " + std::to_string(shown.width) + "x" + std::to_string(shown.height) + " against " +
           std::to_string(expected.width) + "x" + std::to_string(expected.height);
  int differ = 0, left = shown.width, top = shown.height, right = -1, bottom = -1;
  for (int y = 0; y < shown.height; ++y)
    for (int x = 0; x < shown.width; ++x) {
      const size_t i = static_cast<size_t>(y) * shown.width + x;
      if (shown.pixels[i] == expected.pixels[i]) continue;
      ++differ;
      left = std::min(left, x), top = std::min(top, y), right = std::max(right, x), bottom = std::max(bottom, y);
    }
  return std::to_string(differ) + " pixels differed, within (" + std::to_string(left) + "," + std::to_string(top) +
         ")-(" + std::to_string(right) + "," + std::to_string(bottom) + ")";
}

}  // namespace

Road::Road()
    : home_(root_.file("quenby-home")),
      outside_(root_.file("outside")),
      drawnText_(root_.file("drawn.txt")),
      writeLog_(root_.file("writes.txt")),
      readLog_(root_.file("reads.txt")),
      began_(std::chrono::system_clock::now()),
      desk_("1024x768x24", GetParam()) {
  fs::create_directories(home_);
  fs::create_directories(outside_);
}

void Road::SetUp() {
  // The road is what CI guarantees: without its X server the test fails
  // rather than passing unseen.
  ASSERT_TRUE(desk_.ready()) << desk_.why() << " (scripts/install-deps.sh installs xvfb and openbox)";
  useDemoScenario();
}

void Road::TearDown() {
  const std::string ended = desk_.windowManagerEnded();
  if (!ended.empty()) ADD_FAILURE() << ended;
}

void Road::useDemoScenario(const std::string& changingContact, const std::string& note, int changeAtMs) {
  std::ifstream in(QUENBY_RESOURCES_DIR "/scenarios/demo.json");
  nlohmann::json scenario = nlohmann::json::parse(in);
  for (nlohmann::json& user : scenario["users"]) {
    // Requests to watch, and watchers waiting from before, would open windows
    // of their own over what a road looks at.
    user.erase("watchRequests");
    if (user.contains("lists")) user["lists"].erase("pending");
    // The attended users' calls come and go at times of their own in the
    // assistant console; a road that wants one sets it in its own scenario.
    if (user.contains("attendedUsers"))
      for (nlohmann::json& attended : user["attendedUsers"]) attended.erase("calls");
    for (nlohmann::json& contact : user["contacts"]) {
      nlohmann::json& steps = contact["presence"];
      if (steps.size() > 1) steps.erase(steps.begin() + 1, steps.end());
      contact.erase("repeatMs");
      if (contact["name"] == changingContact && !steps.empty()) {
        nlohmann::json change = steps[0];
        change["at"] = changeAtMs;
        change["note"] = note;
        steps.push_back(change);
      }
    }
  }
  // The demo's incoming call and call media stay off on the road: a road
  // that wants a call sets them in its own scenario.
  if (scenario.contains("calls")) {
    scenario["calls"].erase("incoming");
    scenario["calls"]["media"] = false;
  }
  // The demo's pickup offer would dock a call in the main window's call dock
  // (and make the window taller) at a time of its own: off too.
  if (scenario.contains("calls")) scenario["calls"].erase("pickups");
  // An invitation opens a window of its own; a road that wants one adds it.
  if (scenario.contains("messaging") && scenario["messaging"].contains("parties"))
    for (nlohmann::json& party : scenario["messaging"]["parties"]) party.erase("invites");
  scenario_ = root_.file("scenario.json");
  std::ofstream(scenario_) << scenario.dump(2);
}

void Road::startClient(const std::vector<std::string>& arguments) {
  ClientStart start;
  start.program = program_.empty() ? std::string(QUENBY_PROGRAM) : program_;
  start.arguments = arguments;
  start.workingFolder = outside_;
  start.outputFile = root_.file("client-output.txt");
  start.environment = {
      {"DISPLAY", desk_.displayName()},
      {"QUENBY_DISPLAY", "x11"},
      {"QUENBY_HOME", home_},
      {"HOME", outside_},
      {"TMPDIR", outside_},
      {"TMP", outside_},
      {"XDG_RUNTIME_DIR", outside_},
      {"XDG_CONFIG_HOME", ""},
      {"XDG_CACHE_HOME", ""},
      {"XDG_DATA_HOME", ""},
      {"QUENBY_SCENARIO", scenario_},
      {"VRQ_TRACE_CHANNELS", traceChannels_},
      {"QUENBY_TEST_FONT", realFonts_ ? "" : "1"},
      {"QUENBY_DRAWN_TEXT", drawnText_},
      {"QUENBY_WRITE_LOG", writeLog_},
      {"QUENBY_READ_LOG", readLog_},
      {"LD_PRELOAD", QUENBY_WRITEWATCH},
  };
  // The road's own client ini, or none (the caller's variable removed).
  start.environment.emplace_back("QUENBY_CLIENT_INI", clientIni_);
  start.environment.insert(start.environment.end(), extraEnvironment_.begin(), extraEnvironment_.end());
  client_ = std::make_unique<ClientRun>(start);
  ASSERT_TRUE(client_->started());
}

void Road::startFirstRun() {
  startClient(demo::firstRunArguments());
}

unsigned long Road::signInAtFirstRun(bool dontWarnAgain) {
  using namespace demo;
  if (desk_.waitForWindow(kSignInTitle, kWindowGuard) == 0) return 0;
  clickIn(kSignInTitle, kPasswordX, kPasswordY);
  typeIn(kSignInTitle, kPassword);
  clickIn(kSignInTitle, kSignInButtonX, kSignInButtonY);
  if (desk_.waitForWindow(kEmergencyWarningTitle, kWindowGuard) == 0) return 0;
  if (dontWarnAgain) {
    // Ticked with the mouse, the box still takes Return for OK.
    clickIn(kEmergencyWarningTitle, kDontWarnAgain);
    pressIn(kEmergencyWarningTitle, "Return");
  } else {
    clickIn(kEmergencyWarningTitle, 8, 8);
    pressIn(kEmergencyWarningTitle, "Return");
  }
  if (!desk_.waitUntilGone(kEmergencyWarningTitle, kWindowGuard)) return 0;
  return desk_.waitForWindow(kMainWindowTitle, kWindowGuard);
}

void Road::expectShows(const std::string& title, const std::string& name) { expectShowsBlanking(title, name, {}); }

void Road::expectShowsBlanking(const std::string& title, const std::string& name,
                               const std::vector<ScreenRect>& blanked) {
  expectLooksBlanking(
      [&](const std::function<bool(const Picture&)>& done, Picture* last) {
        return desk_.waitForPicture(title, done, kPictureGuard, last);
      },
      name, blanked);
}

void Road::expectLooksBlanking(const PictureWait& look, const std::string& name,
                               const std::vector<ScreenRect>& blanked) {
  // The reference pictures are drawn with the test font: with the machine's
  // fonts (a README picture's run) there is nothing to compare, unless the
  // road's pictures were drawn with them too.
  if (realFonts_ && !machineFontPictures_) return;
  Picture expected;
  const bool known = loadPicture(std::string(QUENBY_E2E_DATA) + "/" + name, expected);
  Picture shown;
  // The window paints at the client's pace (and a caret blinks): look until
  // it shows the picture. Without one, what it shows once it has held still
  // for a few seconds is kept to look at.
  Picture before;
  // A window that goes meanwhile (a preempted call's) leaves nothing to
  // show at the end: what it last showed is kept instead.
  Picture lastSeen;
  auto changed = std::chrono::steady_clock::now();
  const bool same = look(
      [&](const Picture& shownNow) {
        const Picture p = blank(shownNow, blanked);
        if (!p.empty()) lastSeen = p;
        if (known) return p == expected;
        if (!(p == before)) {
          before = p;
          changed = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - changed > std::chrono::seconds(3);
      },
      &shown);
  for (const std::string& shownTitle : desk_.shownTitles()) titlesSeen_.push_back(shownTitle);
  if (!known || !same) {
    const std::string kept = "actual-" + name;
    const Picture atEnd = blank(shown, blanked);
    const Picture& keptPicture = atEnd.empty() ? lastSeen : atEnd;
    savePicture(keptPicture, kept);
    // CI keeps no pictures: the failure says enough to tell a window that
    // went from one drawn otherwise.
    const std::string what = keptPicture.empty() ? "no such window was shown"
                             : !known            ? "there is no reference picture"
                                                 : howItDiffers(keptPicture, expected);
    std::string titles;
    for (const std::string& shownTitle : desk_.shownTitles()) titles += " \"" + shownTitle + "\"";
    ADD_FAILURE() << "the screen shows the window differently from " QUENBY_E2E_DATA "/" << name << " (" << what << "; "
                  << (atEnd.empty() ? "gone at the end" : "still shown at the end") << "; windows shown:" << titles
                  << "); what it showed is in build/" << kept;
  }
}

void Road::turnToTheWindowCallingForAttention(const std::string& title) {
  if (!managed()) return;
  const unsigned long icon = desk_.waitForIconCallingForAttention(title, kWindowGuard);
  ASSERT_NE(0u, icon) << "\"" << title << "\" did not call for attention\n" << client_->output();
  EXPECT_FALSE(desk_.hasKeyboard(icon)) << "\"" << title << "\" took the keyboard";
  ASSERT_TRUE(desk_.waitUntilAttended(icon, kWindowGuard)) << desk_.windowManagerEnded();
}

void Road::clickIn(const std::string& title, int x, int y) {
  const unsigned long window = desk_.waitForWindow(title, kWindowGuard);
  ASSERT_NE(0u, window) << "no window \"" << title << "\" to click in";
  const ScreenRect at = desk_.geometry(window);
  desk_.click(at.x + x, at.y + y);
}

void Road::clickIn(const std::string& title, demo::AboveBottom point) {
  const unsigned long window = desk_.waitForWindow(title, kWindowGuard);
  ASSERT_NE(0u, window) << "no window \"" << title << "\" to click in";
  const ScreenRect at = desk_.geometry(window);
  desk_.click(at.x + point.x, at.y + at.height - point.up);
}

void Road::pressIn(const std::string& title, const std::string& keyName) {
  const unsigned long window = desk_.waitForWindow(title, kWindowGuard);
  ASSERT_NE(0u, window) << "no window \"" << title << "\" to press " << keyName << " in";
  ASSERT_TRUE(desk_.waitForKeyboard(window, kWindowGuard)) << "\"" << title << "\" never had the keyboard";
  desk_.press(keyName);
}

void Road::restPointerOn(const std::string& title) {
  const unsigned long window = desk_.waitForWindow(title, kWindowGuard);
  ASSERT_NE(0u, window) << "no window \"" << title << "\" to rest the pointer on";
  const ScreenRect at = desk_.geometry(window);
  desk_.movePointer(at.x + 2, at.y + 2);
}

void Road::typeIn(const std::string& title, const std::string& text) {
  const unsigned long window = desk_.waitForWindow(title, kWindowGuard);
  ASSERT_NE(0u, window) << "no window \"" << title << "\" to type in";
  ASSERT_TRUE(desk_.waitForKeyboard(window, kWindowGuard)) << "\"" << title << "\" never had the keyboard";
  desk_.type(text);
}

void Road::signInWith(const std::string& password) {
  using namespace demo;
  ASSERT_NE(0u, desk_.waitForWindow(kSignInTitle, kWindowGuard)) << client_->output();
  clickIn(kSignInTitle, kPasswordX, kPasswordY);
  typeIn(kSignInTitle, password);
  clickIn(kSignInTitle, kSignInButtonX, kSignInButtonY);
}

void Road::exitThroughTheLoginMenu(unsigned long mainWindow, const std::string& questionPicture,
                                   ExitDuring during) {
  using namespace demo;
  const std::vector<unsigned long> shown = desk_.shownWindows();
  // What the screen showed when the menu or its answer did not come.
  const auto screenAtFault = [this] {
    std::string titles;
    for (const std::string& title : desk_.shownTitles()) titles += " \"" + title + "\"";
    savePicture(desk_.captureArea({0, 0, desk_.screenWidth(), desk_.screenHeight()}), "actual-exit-screen.png");
    return "; windows shown:" + titles + "; the screen is in build/actual-exit-screen.png";
  };
  clickIn(kMainWindowTitle, kLoginMenuX, kLoginMenuY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "the Login menu did not open" << screenAtFault();
  {
    // A menu of the bar drops below its item, from the item's left: one that
    // opened beside it covered the bar's next items.
    const ScreenRect window = desk_.geometry(desk_.waitForWindow(kMainWindowTitle, kWindowGuard));
    const ScreenRect menu = desk_.geometry(desk_.windowsSince(shown).front());
    EXPECT_GT(menu.y, window.y + kLoginMenuY) << "the Login menu covers its item" << screenAtFault();
    EXPECT_LT(menu.x, window.x + kLoginMenuX) << "the Login menu opened beside its item" << screenAtFault();
  }
  desk_.press("Up");
  desk_.press("Return");
  ASSERT_NE(0u, desk_.waitForWindowOver(mainWindow, kMainWindowTitle, kWindowGuard))
      << "no exit question" << screenAtFault() << "\n"
      << client_->output();
  expectShows(kMainWindowTitle, questionPicture);
  switch (during) {
    case ExitDuring::ACall:
      clickIn(kMainWindowTitle, kExitDuringACallYes);
      break;
    case ExitDuring::ACollaboration:
      clickIn(kMainWindowTitle, kExitDuringACollaborationYes);
      break;
    case ExitDuring::Nothing:
      clickIn(kMainWindowTitle, kExitYes);
      break;
  }
  EXPECT_EQ(0, client_->waitForExit(kWindowGuard)) << client_->output();
}

std::string Road::installOfItsOwn(const std::string& iniLines) {
  const fs::path from(QUENBY_INSTALL_DIR);
  const fs::path to(root_.path() + "/installation");
  for (const char* folder : {"bin", "lib", "plugins", "lang", "skins", "scenarios", "sounds"}) {
    if (!fs::exists(from / folder)) continue;
    fs::create_directories(to / folder);
    const fs::copy_options options = fs::copy_options::recursive | fs::copy_options::skip_symlinks;
    if (std::string(folder) == "bin") {
      // The client, and the process that plays each call's far end: found
      // beside the client, without it a call has no media.
      for (const char* program : {"quenby", "quenby_call_peer"}) fs::copy(from / "bin" / program, to / "bin" / program);
    } else if (std::string(folder) == "lib") {
      fs::copy(from / "lib" / "libferrow.so", to / "lib" / "libferrow.so");
    } else {
      fs::copy(from / folder, to / folder, options);
    }
  }
  // Plug-ins are loaded only from a folder only their owner may write.
  fs::permissions(to / "plugins", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                      fs::perms::others_read | fs::perms::others_exec);
  for (const char* file : {"logo.png", "logo.png.nfo"})
    if (fs::exists(from / file)) fs::copy(from / file, to / file);
  std::ifstream in(from / "Keswin.ini");
  std::ofstream out(to / "Keswin.ini");
  out << in.rdbuf() << "\n" << iniLines;
  program_ = (to / "bin" / "quenby").string();
  return to.string();
}

std::vector<int> Road::callPeersRunning() const {
  std::vector<int> running;
  if (program_.empty()) return running;
  const fs::path peer = fs::path(program_).parent_path() / "quenby_call_peer";
  std::error_code error;
  for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::error_code gone;
    const fs::path exe = fs::read_symlink(it->path() / "exe", gone);
    if (!gone && exe == peer) running.push_back(std::stoi(name));
  }
  return running;
}

void Road::expectCleanEnd() const {
  EXPECT_EQ(std::vector<std::string>{}, filesUnder(home_ + "/run")) << "lock files left behind";
  EXPECT_EQ(std::vector<std::string>{}, filesUnder(outside_)) << "written outside QUENBY_HOME";
  EXPECT_EQ(std::vector<std::string>{}, writesOutsideHome()) << "written outside QUENBY_HOME";
  EXPECT_EQ(std::vector<std::string>{}, changedResources()) << "the installation was written to";
  EXPECT_EQ(std::vector<std::string>{}, keysOnScreen()) << "string-table keys shown as texts";
}

std::vector<std::string> Road::filesUnder(const std::string& folder) {
  std::vector<std::string> files;
  std::error_code error;
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    files.push_back(fs::relative(it->path(), folder).string());
  }
  return files;
}

std::vector<std::string> Road::changedResources() const {
  std::vector<std::string> changed;
  const auto since = std::chrono::system_clock::to_time_t(began_);
  for (const auto& top : fs::directory_iterator(QUENBY_RESOURCES_DIR)) {
    const fs::path installed = fs::path(QUENBY_INSTALL_DIR) / top.path().filename();
    std::vector<fs::path> paths{installed};
    if (fs::is_directory(installed)) {
      for (const auto& entry : fs::recursive_directory_iterator(installed)) paths.push_back(entry.path());
    }
    for (const fs::path& path : paths) {
      struct stat st {};
      if (::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode) && st.st_mtime > since) {
        changed.push_back(path.string());
      }
    }
  }
  return changed;
}

namespace {

bool inside(const fs::path& path, const fs::path& folder) {
  return std::mismatch(folder.begin(), folder.end(), path.begin(), path.end()).first == folder.end();
}

// The watch's lines ("call path") whose path `keep` takes.
std::vector<std::string> notedLines(const std::string& log, const std::function<bool(const fs::path&)>& keep) {
  std::vector<std::string> lines;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);) {
    const auto space = line.find(' ');
    if (space != std::string::npos && keep(fs::path(line.substr(space + 1)).lexically_normal())) lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::vector<std::string> Road::writesOutsideHome() const {
  const fs::path home = fs::path(home_).lexically_normal();
  // The recorded texts are the test's own; devices are no files.
  return notedLines(writeLog_, [&](const fs::path& path) {
    return !inside(path, home) && path != fs::path(drawnText_) && !inside(path, "/dev");
  });
}

std::vector<std::string> Road::readsUnder(const std::string& folder) const {
  const fs::path under = fs::path(folder).lexically_normal();
  return notedLines(readLog_, [&](const fs::path& path) { return inside(path, under); });
}

std::vector<std::string> Road::keysOnScreen() const {
  std::ifstream in(drawnText_);
  std::stringstream shown;
  shown << in.rdbuf();
  for (const std::string& title : titlesSeen_) shown << "\n" << title;
  return textKeysAmong(shown.str(), QUENBY_RESOURCES_DIR "/lang/Strings.en.properties");
}

INSTANTIATE_TEST_SUITE_P(, Road, ::testing::Values(Desktop::Bare, Desktop::WindowManager),
                         [](const ::testing::TestParamInfo<Desktop>& info) {
                           return std::string(info.param == Desktop::Bare ? "Bare" : "Openbox");
                         });

std::vector<std::string> textKeysAmong(const std::string& drawnTexts, const std::string& stringTable) {
  // Keys whose text is not the key itself: seen on screen, they are raw.
  std::set<std::string> tableKeys;
  std::ifstream table(stringTable);
  for (std::string line; std::getline(table, line);) {
    const auto equals = line.find('=');
    if (line.empty() || line[0] == '#' || equals == std::string::npos) continue;
    if (line.substr(0, equals) != line.substr(equals + 1)) tableKeys.insert(line.substr(0, equals));
  }
  static const TextPattern keyLike("[A-Z][A-Z0-9]*(_[A-Z0-9]+)+");
  std::set<std::string> keys;
  std::istringstream drawn(drawnTexts);
  for (std::string line; std::getline(drawn, line);) {
    const auto first = line.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const std::string text = line.substr(first, line.find_last_not_of(' ') - first + 1);
    if (keyLike.matches(text) || tableKeys.count(text) != 0) keys.insert(text);
  }
  return std::vector<std::string>(keys.begin(), keys.end());
}

std::string Road::drawnSoFar() const {
  std::ifstream in(drawnText_);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

bool Road::waitUntilDrawn(const std::string& text, double seconds) const {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
  while (drawnSoFar().find(text) == std::string::npos) {
    if (!client_ || !client_->running() || std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

void Road::useToneDevices() {
  writeToneWav(home_ + "/microphone.wav", 1000, 8230);
  std::ofstream(home_ + "/voice.ini") << "[devices]\nrecordWav=" << home_ << "/microphone.wav\nloopRecording=1\nplayoutWav="
                                      << home_ << "/speaker.wav\n";
}

// ---- The run's own client ini ----

void Road::useClientIni(const std::string& text) {
  clientIni_ = root_.file("client.ini");
  std::ofstream(clientIni_) << text;
}

unsigned long Road::signInPastTheTip() {
  startFirstRun();
  const unsigned long mainWindow = signInAtFirstRun();
  if (mainWindow == 0) return 0;
  return closeTheTipOfTheDay() ? mainWindow : 0;
}

::testing::AssertionResult Road::closeTheTipOfTheDay() {
  using namespace demo;
  const unsigned long tip = desk_.waitForWindow(kTipTitle, kWindowGuard);
  if (tip == 0) return ::testing::AssertionFailure() << "no tip of the day; the client said:\n" << client_->output();
  // The tip may have opened behind a box and call for attention: it is
  // looked at before it is closed, so that it is not closed under the
  // window manager's flashing.
  if (!desk_.waitUntilAttended(tip, kWindowGuard))
    return ::testing::AssertionFailure() << "the tip of the day did not come to the front with the keyboard "
                                         << desk_.windowManagerEnded();
  clickIn(kTipTitle, kTipCloseX, kTipCloseY);
  if (!desk_.waitUntilGone(tip, kWindowGuard))
    return ::testing::AssertionFailure() << "the tip of the day stayed " << desk_.windowManagerEnded();
  return ::testing::AssertionSuccess();
}

// ---- Profile preferences, declines in session windows ----

bool Road::storeProfilePreference(const std::string& group, const std::string& key, const std::string& value) const {
  std::string database;
  std::error_code error;
  for (fs::recursive_directory_iterator it(home_, error), end; !error && it != end; it.increment(error))
    if (it->path().filename() == "profile.db") database = it->path().string();
  sqlite3* db = nullptr;
  bool stored = false;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* write = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (grp, key, value) VALUES (?, ?, ?)", -1, &write,
                           nullptr) == SQLITE_OK) {
      sqlite3_bind_text(write, 1, group.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(write, 2, key.c_str(), -1, SQLITE_TRANSIENT);
      sqlite3_bind_text(write, 3, value.c_str(), -1, SQLITE_TRANSIENT);
      stored = sqlite3_step(write) == SQLITE_DONE;
    }
    sqlite3_finalize(write);
  }
  sqlite3_close(db);
  return stored;
}

std::map<std::string, std::string> Road::storedPreferences() const {
  std::map<std::string, std::string> stored;
  std::string database;
  std::error_code error;
  for (fs::recursive_directory_iterator it(home_, error), end; !error && it != end; it.increment(error))
    if (it->path().filename() == "profile.db") database = it->path().string();
  if (database.empty()) return stored;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* read = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT grp, key, value FROM prefs", -1, &read, nullptr) == SQLITE_OK)
      while (sqlite3_step(read) == SQLITE_ROW) {
        const auto column = [read](int i) {
          const unsigned char* text = sqlite3_column_text(read, i);
          return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
        };
        stored[column(0) + "/" + column(1)] = column(2);
      }
    sqlite3_finalize(read);
  }
  sqlite3_close(db);
  return stored;
}

void Road::declineInTheSessionWindow(const std::string& title, int declineX, int declineY) {
  // Decline asks whether to give a reason, in a menu at the pointer: its
  // first entry declines without one.
  const std::vector<unsigned long> beforeMenu = desk_.shownWindows();
  clickIn(title, declineX, declineY);
  ASSERT_TRUE(desk_.waitForNewWindow(beforeMenu, kWindowGuard)) << "the decline menu did not open";
  desk_.press("Down");
  desk_.press("Return");
  EXPECT_TRUE(desk_.waitUntilGone(title, kWindowGuard)) << "the declined call's window stayed";
}

// ---- A conversation with the demo's contact ----

void Road::openAnasConversation(unsigned long& mainWindow) {
  using namespace demo;
  // The tip of the day would stand over the session window; Ana's row, in
  // the main window's own coordinates.
  constexpr int kAnasRowX = 100, kAnasRowY = 214;
  startFirstRun();
  mainWindow = signInAtFirstRun();
  ASSERT_NE(0u, mainWindow) << client_->output();
  // The buddy list has its rows once the window shows its picture (with the
  // machine's fonts, once Ana's row shows her presence).
  expectShows(kMainWindowTitle, "main.png");
  ASSERT_TRUE(waitUntilDrawn("Ana Ribeiro (Available)", kWindowGuard)) << "the buddy list has no rows";
  ASSERT_TRUE(closeTheTipOfTheDay());
  const ScreenRect at = desk_.geometry(mainWindow);
  const std::vector<unsigned long> shown = desk_.shownWindows();
  desk_.rightClick(at.x + kAnasRowX, at.y + kAnasRowY);
  ASSERT_TRUE(desk_.waitForNewWindow(shown, kWindowGuard)) << "no context menu";
  desk_.press("Down");
  desk_.press("Down");
  desk_.press("Down");
  desk_.press("Return");
  ASSERT_NE(0u, desk_.waitForWindow(kAnasSessionTitle, kWindowGuard)) << client_->output();
}

bool Road::saveOnceStill(const std::string& title, const std::string& path) {
  Picture shown, before;
  auto changed = std::chrono::steady_clock::now();
  desk_.waitForPicture(
      title,
      [&](const Picture& p) {
        if (!(p == before)) {
          before = p;
          changed = std::chrono::steady_clock::now();
        }
        return std::chrono::steady_clock::now() - changed > std::chrono::seconds(2);
      },
      kPictureGuard, &shown);
  return savePicture(shown, path);
}

// ---- Pictures of windows side by side ----

void Road::expectAreaShowsBlanking(const ScreenRect& area, const std::string& name,
                                   const std::vector<ScreenRect>& blanked) {
  expectLooksBlanking(
      [&](const std::function<bool(const Picture&)>& done, Picture* last) {
        return desk_.waitForAreaPicture(area, done, kPictureGuard, last);
      },
      name, blanked);
}

}  // namespace VRQTest
