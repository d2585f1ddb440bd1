// Keeps the COM registration of the Office add-ins in line with the Office
// preferences, changing a library only when its state differs.

#include "Controller/MainWindow/MainWindowController.h"
#include "Misc/BrowserUtils.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "vrqdata/MSOfficePrefs.h"
#include "Update/ASUScriptExecutor.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqmisc/ComRegistration.h"

namespace VRQ {
namespace Controller {

namespace {

struct OfficeSet {
  std::wstring launcherUpdate, launcher, addIn, helper, smartTags, helperProgram;
  bool is32Bit;
};

typedef ASUScriptEngine::ASUScriptExecutor Executor;

// Registration results are not looked at: the engine logs a failure, and the
// next run finds the state still differs and tries again.
void bringInLine(Executor& executor, const std::wstring& path, bool is32Bit, bool wanted) {
  if (isDLLRegisterred(path, is32Bit) != wanted) executor.registerDLL(path, wanted);
}

void outlookSet(Executor& executor, const OfficeSet& set, bool outlook) {
  executor.setHelperPath(set.helperProgram);
  // The launcher variant kept by updates stands for the launcher: left
  // alone while wanted.
  if (isDLLRegisterred(set.launcherUpdate, set.is32Bit)) {
    if (!outlook) executor.registerDLL(set.launcherUpdate, outlook);
  } else {
    bringInLine(executor, set.launcher, set.is32Bit, outlook);
  }
  bringInLine(executor, set.addIn, set.is32Bit, outlook);
  bringInLine(executor, set.helper, set.is32Bit, outlook);
}

void smartTagsSet(Executor& executor, const OfficeSet& set, bool smartTags) {
  executor.setHelperPath(set.helperProgram);
  bringInLine(executor, set.smartTags, set.is32Bit, smartTags);
}

}  // namespace

void MainWindowController::updateMSOfficeSettings() {
  VRQ_TRACE_FUNCTION();
  if (settings_.isBuildSecure()) {
    VRQ_TRACE(DbgMsg::AdvUserLogId, "MSOfficeSettings are not supported in secure builds");
    return;
  }
  std::wstring root = getInstallationPath();
  ensureTrailingPathSeparator(root);
  const OfficeSet set32{root + L"bin/Brenlow_asu.dll", root + L"bin/Brenlow.dll", root + L"bin/KRVOutlookClient.dll",
                        root + L"bin/Dorvash.dll",     root + L"bin/Quintar.dll", root + L"bin/Orrick",
                        true};
  const OfficeSet set64{root + L"bin/x64/Brenlow_asu.dll",      root + L"bin/x64/Brenlow.dll",
                        root + L"bin/x64/KRVOutlookClient.dll", root + L"bin/x64/Dorvash64.dll",
                        root + L"bin/x64/Quintar.dll",          root + L"bin/Orrick64",
                        false};
  Executor* executor = updateExecutor_.get();
  if (executor == nullptr) return;
  const Data::MSOfficePrefs& office = prefs_.getMSOfficePrefs();
  const bool outlook = office.getEnableOutlookPlugin();
  const bool smartTags = office.getOfficeTagsValue();
  // What is no longer wanted is unregistered whether or not Outlook is there.
  if (!outlook || canRegisterOutlookPlugin32()) outlookSet(*executor, set32, outlook);
  if (!smartTags || canRegisterOutlookPlugin32()) smartTagsSet(*executor, set32, smartTags);
  if (!outlook || canRegisterOutlookPlugin64()) outlookSet(*executor, set64, outlook);
  if (!smartTags || canRegisterOutlookPlugin64()) smartTagsSet(*executor, set64, smartTags);
  // Stops the helper a registration above may have started.
  executor->setHelperPath(std::wstring());
}

}  // namespace Controller
}  // namespace VRQ
