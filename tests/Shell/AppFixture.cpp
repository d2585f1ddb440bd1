#include "AppFixture.h"

#include <win/modal.h>
#include <win/testing.h>
#include <win/window.h>

#include "Misc/ActionWindow.h"
#include "Misc/StringUtils.h"
#include "support/MessagePump.h"
#include "support/WaitFor.h"
#include "support/WindowTexts.h"
#include "vrqdata/LogMessages.h"
#include "vrqdata/VRQDataApi.h"
#include "vrqmisc/ProfilesManager.h"
#include "vrqnetwork/VRQNetworkApi.h"

namespace VRQTest {

bool TestApp::runQueuesUntil(const std::function<bool()>& done, std::chrono::milliseconds guard) {
  return waitFor(
      [&] {
        pumpUntilIdle();
        static_cast<VRQ::ActionWindow*>(getActionWindow())->flush();
        static_cast<VRQ::ActionWindow*>(getRecursiveActionWindow())->flush();
        return done();
      },
      guard);
}

AppTest::AppTest() {
  writeIni("");
}

AppTest::~AppTest() { endRun(); }

void AppTest::endRun() {
  if (app_ != nullptr) startedBefore_ = true;
  app_.reset();
  VRQ::VRQDataApi::exit();
  VRQ::VRQNetworkApi::exit();
  VRQ::Data::ProfilesManager::instance().setProfilesFolder(L"");
  laterStart_.reset();
}

void AppTest::writeIni(const std::string& text) { installation_.write("Keswin.ini", text); }

void AppTest::makeProfile(const std::wstring& name) {
  VRQ::Data::ProfilesManager::instance().addProfile(name);
}

std::string AppTest::advancedUserLog() const {
  return readFile(VRQ::toCurrentCodePage(VRQ::Data::LogMessages::instance().getLogPath()) +
                  VRQ::Data::LogMessages::kClientLogName);
}

TestApp& AppTest::run(const std::vector<std::wstring>& options, const std::function<void()>& whileRunning) {
  // A start after another is a new process: the one before ends, and this one
  // gets a runtime of its own, so that it reads the installation's ini and
  // the profile afresh; what a test reads after a start (its log, its
  // profiles) is that start's, until the next.
  if (app_ != nullptr || startedBefore_) {
    endRun();
    laterStart_ = std::make_unique<VRQ::Misc::Runtime>();
  }
  app_ = std::make_unique<TestApp>(VRQ::fromCurrentCodePage(installation_.path()));
  std::vector<std::wstring> arguments{L"quenby"};
  arguments.insert(arguments.end(), options.begin(), options.end());
  app_->setArguments(arguments);
  win::ScopedModalAnswer answer([this](win::ModalLoop& loop) {
    if (answerFirst_ && answerFirst_(loop)) return;
    if (loop.kind() != win::ModalKind::MessageBox) return;
    boxes_.push_back({windowText(loop.window()), loop.description});
    loop.end(IDOK);
  });
  started_ = app_->InitInstance();
  if (afterStart_) afterStart_();
  if (started_ && whileRunning) whileRunning();
  app_->ExitInstance();
  return *app_;
}

}  // namespace VRQTest
