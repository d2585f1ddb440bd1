#include "UI/Preferences/SmsPrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/Preferences/EditableRows.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/SmsPrefs.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(SmsPrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

// Blanks and tabs go from every typed cell; the number column takes digits
// only.
SmsPrefsPage::SmsPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_SMS"), senderGrid_(L" \t", {NUMBER_COLUMN}) {
  VRQ_TRACE_FUNCTION();
}

SmsPrefsPage::~SmsPrefsPage() { VRQ_TRACE_FUNCTION(); }

int SmsPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (CWnd::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateSmsPrefsPageException, std::exception>("SMS Prefs Page creation failed.", [this] {
    createChildren(this, child(senderGrid_, Id::smsPrefsSenderDnList, 2, false),
                   child(removeButton_, Id::smsPrefsRemoveButton).onClick(&SmsPrefsPage::onRemoveButton),
                   child(makeDefaultButton_, Id::smsPrefsMakeDefaultButton).onClick(&SmsPrefsPage::onMakeDefaultButton),
                   child(addButton_, Id::smsPrefsAddButton).onClick(&SmsPrefsPage::onAddButton));
  });
  initUI();
  return 0;
}

void SmsPrefsPage::initUI() {
  VRQ_TRACE_FUNCTION();
  const Data::SmsPrefs& prefs = controller_->getSmsPrefs();
  const SenderTable senders = prefs.getSenderDns();
  populateSenderDNList(senders, prefs.getPreferredPhoneNumber());
  if (senders.empty()) enableRowButtons(false);
}

void SmsPrefsPage::populateSenderDNList(const SenderTable& senders, const std::wstring& preferred) {
  senderGrid_.clear();
  SkinGrid::Item* preferredRow = nullptr;
  for (const auto& sender : senders) {
    SkinGrid::Item* row = appendRow(senderGrid_, {sender.second, sender.first});
    if (row == nullptr) continue;
    if (sender.first == preferred) preferredRow = row;
  }
  senderGrid_.highLightRow(preferredRow);
}

void SmsPrefsPage::enableRowButtons(bool enable) {
  removeButton_.EnableWindow(enable ? TRUE : FALSE);
  makeDefaultButton_.EnableWindow(enable ? TRUE : FALSE);
}

void SmsPrefsPage::onAddButton() {
  VRQ_TRACE_FUNCTION();
  if (senderGrid_.getItemCount() == 0) enableRowButtons(true);
  if (senderGrid_.getItemCount() >= kMaxSenders) {
    messageBox(controller_, L"PREFERENCES_SMS_TOO_MANY_SENDERDN_MSG", L"PREFERENCES_SMS_ERROR", kOk, kWarningIcon);
    return;
  }
  // A blank row is there to be filled in.
  if (hasBlankRow(senderGrid_) || appendRow(senderGrid_, L" ") == nullptr) return;
  dirty_ = true;
  updateLayout();
}

void SmsPrefsPage::onRemoveButton() {
  VRQ_TRACE_FUNCTION();
  if (!removeSelectedRow(senderGrid_)) return;
  dirty_ = true;
  if (senderGrid_.getItemCount() == 0) enableRowButtons(false);
}

void SmsPrefsPage::onMakeDefaultButton() { senderGrid_.highLightRow(senderGrid_.getSelectedItem()); }

void SmsPrefsPage::updateDirty() {
  if (senderGrid_.isModified()) dirty_ = true;
}

bool SmsPrefsPage::getSenderDns(SenderTable& senders, std::wstring& error) const {
  senders.clear();
  for (unsigned i = 0; i < senderGrid_.getItemCount(); ++i) {
    const SkinGrid::Item* row = senderGrid_.getItem(static_cast<int>(i));
    const std::wstring name = row->getSubItem(NAME_COLUMN)->getText();
    std::wstring number = row->getSubItem(NUMBER_COLUMN)->getText();
    removeChars(number, L" \t");
    if (name.empty()) {
      error = Data::text(L"PREFERENCES_SMS_INVALID_PHONE_NAME_ERROR");
      return false;
    }
    if (number.empty()) {
      error = Data::text(L"PREFERENCES_SMS_INVALID_PHONE_ERROR");
      return false;
    }
    if (senders.count(number) != 0) {
      error = Data::text(L"PREFERENCES_SMS_DUP_PHONE_NUM_ERROR");
      return false;
    }
    senders[number] = name;
  }
  return true;
}

std::wstring SmsPrefsPage::preferredNumber() const {
  std::wstring number;
  const SkinGrid::Item* row = senderGrid_.getHighLightRow();
  if (row != nullptr) senderGrid_.getCellContent(senderGrid_.indexFromItem(row), NUMBER_COLUMN, number);
  return number;
}

bool SmsPrefsPage::validateData(ConflictSet&) {
  if (senderGrid_.getItemCount() == 1) senderGrid_.highLightRow(senderGrid_.getItem(0));
  if (preferredNumber().empty()) {
    messageBox(controller_, L"PREFERENCES_SMS_NO_PREFERRED_PHONE_ERROR", L"PREFERENCES_SMS_ERROR", kOk, kWarningIcon);
    return false;
  }
  SenderTable scratch;
  std::wstring error;
  if (!getSenderDns(scratch, error)) {
    messageBox(controller_, error, L"PREFERENCES_SMS_ERROR", kOk, kWarningIcon);
    return false;
  }
  return true;
}

void SmsPrefsPage::commitChanges() {
  if (!dirty_) return;
  if (controller_ == nullptr) {
    VRQ_ASSERT_MSG(false, "sms preference page constroller is null");
    return;
  }
  SenderTable senders;
  std::wstring error;
  getSenderDns(senders, error);
  Data::SmsPrefs& prefs = controller_->getSmsPrefs();
  prefs.setSenderDns(senders);
  prefs.setPreferredPhoneNumber(preferredNumber());
}

void SmsPrefsPage::showPage(bool show) { PreferencesPage::showPage(show); }

}  // namespace UI
}  // namespace VRQ
