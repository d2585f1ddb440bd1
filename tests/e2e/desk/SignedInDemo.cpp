#include "desk/SignedInDemo.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "desk/DemoRoad.h"

namespace VRQTest {

namespace {

using SignInClock = std::chrono::steady_clock;

// Polls `done` until it holds, the client ends or the guard runs out.
template <class F>
bool pollUntil(ClientRun& client, double guard, F done) {
  const auto end = SignInClock::now() + std::chrono::milliseconds(static_cast<long long>(guard * 1000));
  for (;;) {
    if (done()) return true;
    if (!client.running() || SignInClock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

}  // namespace

SignedInDemo::SignedInDemo(XDesk& desk, const Options& options)
    : desk_(desk),
      guard_(options.guardSeconds),
      home_(options.home.empty() ? scratch_.file("home") : options.home),
      filledListText_(options.filledListText) {
  std::filesystem::create_directories(home_);
  Environment environment = options.environment;
  if (options.prepareHome) options.prepareHome(home_, environment);
  ClientStart start;
  start.program = options.program;
  start.arguments = options.arguments;
  start.outputFile = scratch_.file("output.txt");
  start.environment = {{"DISPLAY", desk.displayName()},
                       {"QUENBY_DISPLAY", "x11"},
                       {"QUENBY_HOME", home_},
                       {"QUENBY_SCENARIO", scratch_.write("scenario.json", options.scenario)},
                       {"QUENBY_TEST_FONT", "1"},
                       {"QUENBY_DRAWN_TEXT", drawnFile()}};
  start.environment.insert(start.environment.end(), environment.begin(), environment.end());
  client_ = std::make_unique<ClientRun>(start);
  if (!client_->started()) {
    why_ = "the client did not start";
    return;
  }
  signIn();
}

SignedInDemo::~SignedInDemo() { client_->killNow(); }

bool SignedInDemo::signIn() {
  using namespace demo;
  auto fail = [this](const char* what) {
    why_ = std::string(what) + " did not come";
    return false;
  };
  if (waitForWindow(kSignInTitle) == 0) return fail("the sign-in window");
  clickIn(kSignInTitle, kPasswordX, kPasswordY);
  desk_.type(kPassword);
  clickIn(kSignInTitle, kSignInButtonX, kSignInButtonY);
  if (waitForWindow(kEmergencyWarningTitle) == 0) return fail("the emergency-services warning");
  // Its OK clicked: a key would go to whichever window has the server's
  // focus when it is sent, which the box takes only once it runs.
  clickIn(kEmergencyWarningTitle, kEmergencyOk);
  // Keys meant for the main window would go to the warning while it stays.
  if (!waitUntil([&] { return desk_.findWindow(kEmergencyWarningTitle) == 0; }))
    return fail("the emergency-services warning's end");
  if (waitForWindow(kMainWindowTitle) == 0) return fail("the main window");
  if (!waitUntilDrawnAfter(0, filledListText_)) return fail("the buddy list");
  return true;
}

size_t SignedInDemo::drawnSize() const {
  std::error_code error;
  const auto size = std::filesystem::file_size(drawnFile(), error);
  return error ? 0 : static_cast<size_t>(size);
}

bool SignedInDemo::waitUntilDrawnAfter(size_t offset, const std::string& text) const {
  // Only what was added since the last look is read, with enough of the
  // text before it for a match that straddles the two.
  size_t from = offset;
  std::string tail;
  return pollUntil(*client_, guard_, [&] {
    std::ifstream in(drawnFile(), std::ios::binary);
    if (!in) return false;
    in.seekg(static_cast<std::streamoff>(from));
    const std::string added((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (added.empty()) return false;
    from += added.size();
    tail += added;
    if (tail.find(text) != std::string::npos) return true;
    if (tail.size() > text.size()) tail.erase(0, tail.size() - text.size());
    return false;
  });
}

unsigned long SignedInDemo::waitForWindow(const std::string& title) const {
  unsigned long window = 0;
  pollUntil(*client_, guard_, [&] { return (window = desk_.findWindow(title)) != 0; });
  return window;
}

bool SignedInDemo::waitUntil(const std::function<bool()>& done) const { return pollUntil(*client_, guard_, done); }

void SignedInDemo::clickIn(const std::string& title, int x, int y) const {
  const ScreenRect at = desk_.geometry(desk_.findWindow(title));
  desk_.click(at.x + x, at.y + y);
}

void SignedInDemo::clickIn(const std::string& title, demo::AboveBottom point) const {
  const ScreenRect at = desk_.geometry(desk_.findWindow(title));
  desk_.click(at.x + point.x, at.y + at.height - point.up);
}

void SignedInDemo::doubleClickIn(const std::string& title, int x, int y) const {
  const ScreenRect at = desk_.geometry(desk_.findWindow(title));
  desk_.doubleClick(at.x + x, at.y + y);
}

}  // namespace VRQTest
