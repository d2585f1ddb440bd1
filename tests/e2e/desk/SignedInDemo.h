#pragma once
// The client signed in to the demo service on a private desk, for the
// benchmarks that time what a person waits for: a scenario of the caller's
// own, the test font (controls where the demo's constants put them), and the
// record of drawn texts read as it grows.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "desk/ClientRun.h"
#include "desk/DemoRoad.h"
#include "desk/XDesk.h"
#include "support/ScratchFolder.h"

namespace VRQTest {

class SignedInDemo {
 public:
  using Environment = std::vector<std::pair<std::string, std::string>>;
  struct Options {
    std::string program;
    // The scenario as JSON text; the client reads it from the scratch folder.
    std::string scenario;
    // Set on top of the desk's, the home's and the test font's.
    Environment environment;
    // Runs on the fresh home folder before the client starts; it may add to
    // the environment (files it made there).
    std::function<void(const std::string& home, Environment& environment)> prepareHome;
    // A text the buddy list draws once the service's lists have arrived.
    std::string filledListText = "Ana Ribeiro";
    // A guard against hangs on a loaded machine, never a pace.
    double guardSeconds = 120;
    // A home of the caller's (kept after the run), for a later start on the
    // profile a first run made there; empty: a fresh one of the scratch
    // folder's.
    std::string home;
    // The client's arguments: the demo's first run unless set.
    std::vector<std::string> arguments = demo::firstRunArguments();
  };

  SignedInDemo(XDesk& desk, const Options& options);
  ~SignedInDemo();
  SignedInDemo(const SignedInDemo&) = delete;
  SignedInDemo& operator=(const SignedInDemo&) = delete;

  // False when a step of the sign-in did not come; why() names it.
  bool signedIn() const { return why_.empty(); }
  const std::string& why() const { return why_; }
  const std::string& home() const { return home_; }
  ClientRun& client() { return *client_; }
  XDesk& desk() const { return desk_; }

  // The length of the record of drawn texts so far.
  size_t drawnSize() const;
  // True once `text` is drawn past `offset` of the record; false after the
  // guard (or when the client ended).
  bool waitUntilDrawnAfter(size_t offset, const std::string& text) const;
  // Waits for a window of that title; 0 after the guard.
  unsigned long waitForWindow(const std::string& title) const;
  // Polls `done` until it holds; false after the guard or when the client
  // ended.
  bool waitUntil(const std::function<bool()>& done) const;

  // Clicks at a point of the shown window of that title, in its coordinates.
  void clickIn(const std::string& title, int x, int y) const;
  void clickIn(const std::string& title, demo::AboveBottom at) const;
  void doubleClickIn(const std::string& title, int x, int y) const;

 private:
  bool signIn();
  std::string drawnFile() const { return scratch_.file("drawn.txt"); }

  XDesk& desk_;
  double guard_;
  ScratchFolder scratch_;
  std::string home_;
  std::unique_ptr<ClientRun> client_;
  std::string filledListText_;
  std::string why_;
};

}  // namespace VRQTest
