#pragma once
// A client application run in the test's process: its own per-user folder
// and installation folder (with its Keswin.ini), message boxes answered and
// recorded, and the outside libraries ended after each test.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Misc/Runtime.h"
#include "Shell/VRQApp.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace win {
class ModalLoop;
}

namespace VRQTest {

class TestApp : public VRQ::VRQApp {
 public:
  explicit TestApp(std::wstring installation) : installation_(std::move(installation)) {}
  std::wstring installationPath() const override { return installation_; }
  std::wstring keswinIniPath() const override { return installation_ + L"/Keswin.ini"; }
  // Runs the client's messages and both its queues until `done` holds;
  // false when `guard`, a guard against hangs, runs out first. Sign-in work
  // comes back from threads of its own, so the queues are looked at again
  // every few milliseconds.
  bool runQueuesUntil(const std::function<bool()>& done, std::chrono::milliseconds guard);

 private:
  std::wstring installation_;
};

struct ShownBox {
  std::wstring title;
  std::wstring text;
};

class AppTest : public ::testing::Test {
 protected:
  AppTest();
  ~AppTest() override;

  // Writes the installation's client ini.
  void writeIni(const std::string& text);
  // Runs start-up with these options and then the clean-up, as MFC would;
  // `whileRunning`, when given, runs in between if start-up succeeded.
  // Message boxes are recorded and closed.
  TestApp& run(const std::vector<std::wstring>& options, const std::function<void()>& whileRunning = {});
  // Ends the application and the outside libraries, as the end of the
  // process would, and the runtime of a start after the first; a test may
  // then start another client.
  void endRun();
  // A profile made beforehand, as an earlier run would have.
  void makeProfile(const std::wstring& name);
  // What the advanced-user channel wrote to the current profile's log since
  // the logs started.
  std::string advancedUserLog() const;

  ScopedQuenbyHome home_;
  ScratchFolder installation_;
  std::unique_ptr<TestApp> app_;
  std::vector<ShownBox> boxes_;
  // Asked first about every modal loop of a run; true when it answered.
  std::function<bool(win::ModalLoop&)> answerFirst_;
  BOOL started_ = FALSE;
  // Called by run() between the start-up and the clean-up.
  std::function<void()> afterStart_;

 private:
  // The runtime of the start after the first (the first runs in the test's).
  std::unique_ptr<VRQ::Misc::Runtime> laterStart_;
  bool startedBefore_ = false;
};

}  // namespace VRQTest
