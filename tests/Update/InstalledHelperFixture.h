#pragma once
// An installation with the real helper program in its bin/ folder and the
// installer libraries in its lib/ folder, a user whose work folder the
// executor copies the helper into, and the desktop's consent to start it
// elevated, counted and answered as a test says.

#include <kernel/elevation.h>
#include <kernel/utf8.h>
#include <sys/stat.h>

#include <atomic>
#include <string>

#include "EngineLogFixture.h"
#include "Update/ASUScriptExecutor.h"
#include "Update/ASUWebService.h"
#include "support/ScopedQuenbyHome.h"
#include "support/ScratchFolder.h"

namespace UpdateTest {

class OpenHelperExecutor : public ASUScriptEngine::ASUScriptExecutor {
 public:
  using ASUScriptExecutor::helperCopyFolder_;
  using ASUScriptExecutor::helperPath_;
  using ASUScriptExecutor::helperProcess_;
  using ASUScriptExecutor::moduleFolder_;
  using ASUScriptExecutor::workFolder_;
};

class WithInstalledHelper : public WithEngineLog {
 protected:
  WithInstalledHelper() {
    const std::string helper = inst_.write("inst/bin/Orrick", VRQTest::readFile(UPDATE_TEST_HELPER));
    ::chmod(helper.c_str(), 0755);
    inst_.write("inst/bin/Orrick.manifest", VRQTest::readFile(std::string(UPDATE_TEST_HELPER) + ".manifest"));
    // The installer libraries the helper loads, from its installation alone.
    inst_.write("inst/lib/msi.dll", VRQTest::readFile(UPDATE_TEST_MSI_LIBRARY));
    inst_.write("inst/lib/DIFxAPI.dll", VRQTest::readFile(UPDATE_TEST_DIFX_LIBRARY));
    ASUScriptEngine::helperFileName = L"Orrick";
    previousConsent_ = win::setConsentPrompt([this](const std::string&) {
      ++consentAsked_;
      return consent_.load();
    });
    ::mkdir(home_.file("work").c_str(), 0700);
    executor_.moduleFolder_ = win::fromUtf8(inst_.file("inst/bin/"));
    executor_.setUserFolder(win::fromUtf8(home_.file("work")));
    executor_.setHelperWaits(30000, 30000);
    ASUWebService::instance().setTimeout(30);
  }
  ~WithInstalledHelper() override {
    executor_.stopHelper();
    win::setConsentPrompt(previousConsent_);
    win::clearProtectedRoots();
  }
  std::string installed(const std::string& name) const { return inst_.file("inst/" + name); }

  VRQTest::ScopedQuenbyHome home_;
  VRQTest::ScratchFolder inst_;
  OpenHelperExecutor executor_;
  std::atomic<int> consentAsked_{0};
  std::atomic<bool> consent_{true};
  win::ConsentPrompt previousConsent_;
};

}  // namespace UpdateTest
