// Keeps the COM registration of the Office add-ins in line with the Office
// preferences, changing a library only when its state differs.

#include "Controller/MainWindow/IOfficeRegistration.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Controller/SignIn/SignInSettings.h"
#include "Misc/DbgMsg.h"
#include "Misc/FileUtils.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/PreferencesManager.h"

namespace VRQ {
namespace Controller {

namespace {

struct OfficeSet {
  std::wstring launcherUpdate, launcher, addIn, helper, smartTags, helperProgram;
  bool is32Bit;
};

void bringInLine(IOfficeRegistration& reg, const std::wstring& path, bool is32Bit, bool wanted) {
  if (reg.isDLLRegisterred(path, is32Bit) != wanted) reg.registerDLL(path, wanted);
}

void outlookSet(IOfficeRegistration& reg, const OfficeSet& set, bool outlook) {
  reg.setTargetFolder(set.helperProgram);
  // The launcher variant kept by updates stands for the launcher: left
  // alone while wanted.
  if (reg.isDLLRegisterred(set.launcherUpdate, set.is32Bit)) {
    if (!outlook) reg.registerDLL(set.launcherUpdate, outlook);
  } else {
    bringInLine(reg, set.launcher, set.is32Bit, outlook);
  }
  bringInLine(reg, set.addIn, set.is32Bit, outlook);
  bringInLine(reg, set.helper, set.is32Bit, outlook);
}

void smartTagsSet(IOfficeRegistration& reg, const OfficeSet& set, bool smartTags) {
  reg.setTargetFolder(set.helperProgram);
  bringInLine(reg, set.smartTags, set.is32Bit, smartTags);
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
                        root + L"bin/Dorvash.dll",     root + L"bin/Quintar.dll", root + L"Orrick.exe",
                        true};
  const OfficeSet set64{root + L"bin/x64/Brenlow_asu.dll",      root + L"bin/x64/Brenlow.dll",
                        root + L"bin/x64/KRVOutlookClient.dll", root + L"bin/x64/Dorvash64.dll",
                        root + L"bin/x64/Quintar.dll",          root + L"Orrick64.exe",
                        false};
  IOfficeRegistration* reg = services_.officeRegistration;
  if (reg == nullptr) return;
  const Data::MSOfficePrefs& office = prefs_.getMSOfficePrefs();
  const bool outlook = office.getEnableOutlookPlugin();
  const bool smartTags = office.getOfficeTagsValue();
  // What is no longer wanted is unregistered whether or not Outlook is there.
  if (!outlook || reg->canRegisterOutlookPlugin32()) outlookSet(*reg, set32, outlook);
  if (!smartTags || reg->canRegisterOutlookPlugin32()) smartTagsSet(*reg, set32, smartTags);
  if (!outlook || reg->canRegisterOutlookPlugin64()) outlookSet(*reg, set64, outlook);
  if (!smartTags || reg->canRegisterOutlookPlugin64()) smartTagsSet(*reg, set64, smartTags);
  reg->setTargetFolder(std::wstring());
}

}  // namespace Controller
}  // namespace VRQ
