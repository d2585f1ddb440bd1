#include "UI/Preferences/VoiceMailPrefsPage.h"

#include <utility>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/Preferences/PreferencesCategories.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqdata/VoiceMailPrefs.h"

namespace VRQ {
namespace UI {

namespace {

// Modes in which the service keeps the mailbox: only the number is the user's.
bool reducedMode(int mode) { return mode == 2 || mode == 3 || mode == 6; }
bool pbxHintMode(int mode) { return mode == 3 || mode == 6; }
bool voiceMailService(const Data::ProvisioningManager& provisioning) {
  const auto package = provisioning.getServicePackage();
  return package != nullptr && package->hasFeature(Data::ServicePackage::VoiceMail);
}

}  // namespace

BEGIN_MESSAGE_MAP(VoiceMailPrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

VoiceMailPrefsPage::VoiceMailPrefsPage(Controller::PreferencesController* controller,
                                       const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_VOICEMAIL") {
  listening_.listen(services_.data.provisioning.servicePackageUpdateHandlers_, this);
}

int VoiceMailPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  password_.changeStyle(0, ES_PASSWORD);
  createControlsOrFail<CreateVoiceMailPrefsPageException>("Voice Mail Prefs Page creation failed.", [this] {
    createChildren(
        this, child(number_, Id::voiceMailPrefsNumber), child(mailboxId_, Id::voiceMailPrefsMailBoxID),
        child(mailboxGroup_, Id::voiceMailPrefsMailBoxIDContainer), child(password_, Id::voiceMailPrefsPassword),
        child(passwordGroup_, Id::voiceMailPrefsPasswordContainer), child(play_, Id::voiceMailPrefsPlayCmd),
        child(delete_, Id::voiceMailPrefsDeleteCmd), child(previous_, Id::voiceMailPrefsPreviousCmd),
        child(next_, Id::voiceMailPrefsNextCmd), child(callBack_, Id::voiceMailPrefsCallBack),
        child(sendReply_, Id::voiceMailPrefsSendReply), child(key1Name_, Id::voiceMailPrefsUserDefKey1),
        child(key2Name_, Id::voiceMailPrefsUserDefKey2), child(key1Digits_, Id::voiceMailPrefsUserDefDigits1),
        child(key2Digits_, Id::voiceMailPrefsUserDefDigits2),
        child(commandsGroup_, Id::voiceMailPrefsCommandsContainer),
        child(loginText_, Id::voiceMailPrefsUserVoiceLoginText, SkinStatic::TYPE_TEXT));
  });
  initUI();
  return 0;
}

void VoiceMailPrefsPage::initUI() {
  VRQ_TRACE_FUNCTION();
  const Data::VoiceMailPrefs& vm = controller_->getVoiceMailPrefs();
  const std::pair<SkinEdit*, std::wstring> values[] = {
      {&number_, vm.getPhoneNumber()},   {&mailboxId_, vm.getMailboxID()},     {&play_, vm.getPlay()},
      {&delete_, vm.getDelete()},        {&previous_, vm.getPrevious()},       {&next_, vm.getNext()},
      {&callBack_, vm.getCallBack()},    {&sendReply_, vm.getReplyDigits()},   {&key1Name_, vm.getMem1KeyName()},
      {&key2Name_, vm.getMem2KeyName()}, {&key1Digits_, vm.getMem1Digits()}, {&key2Digits_, vm.getMem2Digits()}};
  for (const auto& value : values) value.first->SetWindowText(value.second.c_str());
  {
    const SelfCleanWString password = vm.getPassword();
    password_.SetWindowText(password.c_str());
  }
  // Filling the edits is no change of the user's.
  for (SkinEdit* edit : {&number_, &mailboxId_, &password_, &play_, &delete_, &previous_, &next_, &callBack_,
                         &sendReply_, &key1Name_, &key2Name_, &key1Digits_, &key2Digits_})
    edit->SetModify(FALSE);
  loginText_.SetWindowText(Data::text(pbxHintMode(services_.data.modes.getTelvoxMode())
                                          ? L"PREFERENCES_VOICELOGINTEXT_PBX"
                                          : L"PREFERENCES_VOICELOGINTEXT")
                               .c_str());
}

void VoiceMailPrefsPage::showPage(bool show) {
  VRQ_TRACE_FUNCTION_ARGS("show=" << show);
  if (show) onServicePackageUpdated();
  PreferencesPage::showPage(show);
}

void VoiceMailPrefsPage::onServicePackageUpdated() {
  if (GetSafeHwnd() == nullptr) return;
  const bool feature = (controller_->getEnabledFeatures() & PrefsCategory::VOICE_MAIL) != 0;
  const bool reduced = reducedMode(services_.data.modes.getTelvoxMode());
  number_.EnableWindow(feature ? TRUE : FALSE);
  const BOOL others = feature && !reduced ? TRUE : FALSE;
  for (SkinEdit* edit : {&mailboxId_, &password_, &play_, &delete_, &previous_, &next_, &callBack_, &sendReply_,
                         &key1Name_, &key2Name_, &key1Digits_, &key2Digits_})
    edit->EnableWindow(others);
  for (ICollapsible* group : std::initializer_list<ICollapsible*>{&mailboxGroup_, &passwordGroup_, &commandsGroup_})
    collapseIf(*group, reduced);
}

void VoiceMailPrefsPage::updateDirty() {
  for (SkinEdit* edit : {&number_, &mailboxId_, &password_, &play_, &delete_, &previous_, &next_, &callBack_,
                         &sendReply_, &key1Name_, &key2Name_, &key1Digits_, &key2Digits_})
    if (edit->GetModify()) dirty_ = true;
}

bool VoiceMailPrefsPage::validateData(ConflictSet&) {
  VRQ_TRACE_FUNCTION();
  if (!voiceMailService(services_.data.provisioning)) return true;
  enum Check { Entry, KeyName };
  struct Field {
    SkinEdit* edit;
    Check check;
    const wchar_t* message;
  };
  // Checked as typed, in this order; the first failure is the one told.
  const Field fields[] = {{&mailboxId_, Entry, L"PREFERENCES_VOICEMAIL_ERRMAILBOXID"},
                          {&password_, Entry, L"PREFERENCES_VOICEMAIL_ERRPASSWORD"},
                          {&play_, Entry, L"PREFERENCES_VOICEMAIL_ERRPLAY"},
                          {&delete_, Entry, L"PREFERENCES_VOICEMAIL_ERRDELETE"},
                          {&previous_, Entry, L"PREFERENCES_VOICEMAIL_ERRPREVIOUS"},
                          {&next_, Entry, L"PREFERENCES_VOICEMAIL_ERRNEXT"},
                          {&callBack_, Entry, L"PREFERENCES_VOICEMAIL_ERRCALLBACK"},
                          {&sendReply_, Entry, L"PREFERENCES_VOICEMAIL_ERRSENDREPLY"},
                          {&key1Name_, KeyName, L"PREFERENCES_VOICEMAIL_ERRKEY1LEN"},
                          {&key2Name_, KeyName, L"PREFERENCES_VOICEMAIL_ERRKEY2LEN"},
                          {&key1Digits_, Entry, L"PREFERENCES_VOICEMAIL_ERRDIGITS1"},
                          {&key2Digits_, Entry, L"PREFERENCES_VOICEMAIL_ERRDIGITS2"}};
  for (const Field& field : fields) {
    std::wstring text = windowTextOf(*field.edit);
    const bool good =
        field.check == Entry ? Data::VoiceMailPrefs::validateEntry(text) : text.size() <= kMaxKeyName;
    // The password passes through here too.
    wipeString(text);
    if (good) continue;
    messageBox(controller_, field.message, L"PREFERENCES_VOICEMAIL_ERRTITLE", kOk, kErrorIcon);
    return false;
  }
  return true;
}

void VoiceMailPrefsPage::commitChanges() {
  VRQ_TRACE_FUNCTION();
  if (!dirty_ || (controller_->getEnabledFeatures() & PrefsCategory::VOICE_MAIL) == 0) return;
  auto value = [](const SkinEdit& edit) { return trim(windowTextOf(edit)); };
  std::wstring typed = windowTextOf(password_);
  std::wstring trimmed = trim(typed);
  const SelfCleanWString password(trimmed);
  wipeString(typed);
  wipeString(trimmed);
  controller_->getVoiceMailPrefs().setVoiceMailPrefsValues(
      value(number_), value(mailboxId_), password, value(play_), value(delete_), value(previous_), value(next_),
      value(callBack_), value(sendReply_), value(key1Name_), value(key1Digits_), value(key2Name_),
      value(key2Digits_));
}

}  // namespace UI
}  // namespace VRQ
