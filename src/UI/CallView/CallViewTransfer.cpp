// The call panel's transfer and conference panels: the transfer target is
// typed or chosen among contacts, recent numbers and quick dials, then the
// call is transferred directly, after announcement or to voice mail; the
// conference panel lists the controller's other calls to join.

#include <algorithm>
#include <list>
#include <memory>

#include "Controls/WindowText.h"
#include "Controls/WindowSwitches.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "UI/CallView/CallView.h"
#include "UI/CallView/CallViewServices.h"
#include "UI/CallView/PrecedenceLevels.h"
#include "vrqdata/ServicePackage.h"
#include "vrqnetwork/ServicePackage.h"

namespace VRQ {
namespace UI {

namespace {

// Resetting a combo box also clears its edit field. Callers that refill under typed text must
// therefore save the text and selection before and restore them after.
void fill(SkinComboBox& box, const std::vector<std::wstring>& entries) {
  box.ResetContent();
  for (const std::wstring& entry : entries) box.AddString(entry.c_str());
}
}  // namespace

std::wstring CallView::transferTargetText() { return windowTextOf(transferContactCombo_); }

// The field may hold a suggestion's whole line, and this turns it into the address alone: "Front
// Desk 200" gives "200". Text that is no current suggestion is returned unchanged.
std::wstring CallView::chosenTransferTarget() {
  const std::wstring text = transferTargetText();
  const auto suggestion = transferSuggestions_.find(text);
  return suggestion == transferSuggestions_.end() ? text : suggestion->second;
}

bool CallView::isParkedCall() { return controller_ != nullptr && controller_->isCallParked(); }

void CallView::enableTransferControls(bool enableThem, bool parked) {
  // The starting values are needed because voiceMailTransfer leaves its outputs untouched when it
  // returns false; the voice-mail button then keeps its last state.
  bool voiceMailShown = false;
  bool voiceMailAllowed = false;
  if (services().voiceMailTransfer(voiceMailShown, voiceMailAllowed)) {
    setShown(transferToVoicemailButton_, voiceMailShown);
    const int telvox = services().telvoxMode();
    const bool precedence =
        controller_ != nullptr && services().existingCallIsPrecedence(controller_->getCallInfo().priority);
    // Voice-mail transfer is refused for a precedence call and in modes 3 and 6, even with a
    // target typed and the service offering it.
    setEnabled(transferToVoicemailButton_,
           !precedence && telvox != 3 && telvox != 6 && voiceMailShown && enableThem && voiceMailAllowed);
  }
  // Whether announcing is possible depends on the call being parked, so a button that cannot work
  // is hidden, not merely disabled. Direct transfer depends on enableThem alone.
  const bool announce = services().completeTransferSupported(parked);
  setShown(transferAnnounceButton_, announce);
  setEnabled(transferAnnounceButton_, announce && enableThem);
  setEnabled(transferDirectButton_, enableThem);
}

void CallView::onShowTransfer() {
  VRQ_TRACE_FUNCTION();
  setShown(transferContainer_, true);
  setShown(conferenceContainer_, false);
  // The buttons are worked out afresh here, because each call status change turns them off even
  // when a target is still in the field.
  enableTransferControls(!transferTargetText().empty(), isParkedCall());
  updateHostHideables();
}

void CallView::onCancelTransfer() {
  // The typed target is not cleared, so it is there when the panel is shown again.
  setShown(transferContainer_, false);
  updateHostHideables();
}

void CallView::onEditTransferContact() {
  const std::wstring text = transferTargetText();
  enableTransferControls(!text.empty(), isParkedCall());
  // The list is closed before its entries are replaced.
  transferContactCombo_.ShowDropDown(FALSE);
  // An emptied field gets the default list back, and the controller is not asked to search for
  // nothing.
  if (text.empty()) {
    fill(transferContactCombo_, services().newCallList(quickDialsInTransfer_));
    return;
  }
  // Taken before the reset, which would lose it. The low word is the start and the high word the
  // end; without restoring them the caret would leave its place while the person types.
  const DWORD selection = transferContactCombo_.GetEditSel();
  transferContactCombo_.ResetContent();
  transferContactCombo_.SetWindowText(text.c_str());
  transferContactCombo_.SetEditSel(LOWORD(selection), HIWORD(selection));
  // The search comes last, since showContacts reads the text and selection back from the field and
  // needs them restored if the answer arrives at once.
  if (controller_ != nullptr) controller_->setFilterValue(text);
}

void CallView::OnTransferDropDownChange() {
  // A suggestion chosen from the list leaves its address in the field, the
  // target that the transfer calls.
  const std::wstring text = transferTargetText();
  const std::wstring target = chosenTransferTarget();
  if (target != text) {
    transferContactCombo_.SetWindowText(target.c_str());
    // The selection is empty and at the end, so further typing continues the address instead of
    // replacing it.
    transferContactCombo_.SetEditSel(static_cast<int>(target.size()), static_cast<int>(target.size()));
  }
  enableTransferControls(!target.empty(), isParkedCall());
}

void CallView::OnTransferContactDropDownResize() { transferContactCombo_.adjustHeight(); }

void CallView::onTransferSearch() {
  VRQ_TRACE_FUNCTION();
  // The directory may keep the pick longer than this panel lives. The weak pointer makes a late
  // pick find nothing and return false instead of reaching a destroyed panel.
  std::weak_ptr<CallView*> weak = self_;
  services().openDirectory([weak](const std::wstring& address) {
    const std::shared_ptr<CallView*> self = weak.lock();
    return self != nullptr && (*self)->takePickedTransferTarget(address);
  });
}

bool CallView::takePickedTransferTarget(const std::wstring& address) {
  // A contact is taken only while the window exists and the transfer panel is open; false tells
  // the caller that it was not used here.
  if (GetSafeHwnd() == nullptr || !transferPanelShown()) return false;
  transferContactCombo_.ShowDropDown(FALSE);
  transferContactCombo_.SetWindowText(address.c_str());
  transferContactCombo_.SetEditSel(static_cast<int>(address.size()), static_cast<int>(address.size()));
  enableTransferControls(!address.empty(), isParkedCall());
  return true;
}

void CallView::onIdd() {
  const std::wstring text = transferTargetText() + services().iddPrefix();
  transferContactCombo_.SetWindowText(text.c_str());
}

void CallView::onContactsListUpdated(const Controller::CallController::ContactLists& results) {
  // One line a match, the name before the address it calls, each address once.
  std::vector<std::wstring> texts;
  // Lines from the previous search must go, or a text typed later could still be turned into an
  // address that is no longer listed.
  transferSuggestions_.clear();
  for (const auto& list : results) {
    for (const auto& contact : list) {
      std::wstring name = contact.firstName;
      // The blank is added only between two present parts, so a last name alone has no leading
      // blank. The nickname is used only when both names are empty.
      if (!contact.lastName.empty()) name += (name.empty() ? L"" : L" ") + contact.lastName;
      if (name.empty()) name = contact.nickname;
      // A contact with no name, or named just like its address, is listed by the address alone, so
      // that "200" does not become "200 200".
      const std::wstring line = name.empty() || name == contact.primaryContact
                                    ? contact.primaryContact
                                    : name + L" " + contact.primaryContact;
      // Whole lines are compared, so the first of two equal lines stays, while one address under
      // two different names gives two lines.
      if (std::find(texts.begin(), texts.end(), line) != texts.end()) continue;
      texts.push_back(line);
      transferSuggestions_[line] = contact.primaryContact;
    }
  }
  showContacts(texts);
}

void CallView::showContacts(const std::vector<std::wstring>& contacts) {
  // The list is rebuilt under the typed text, which stays as it is.
  const std::wstring text = transferTargetText();
  const DWORD selection = transferContactCombo_.GetEditSel();
  fill(transferContactCombo_, contacts);
  // Suggestions for what the person is typing open the list under the field,
  // as the New call box does; a search that answers after the keyboard left
  // the field opens nothing.
  HWND focus = ::GetFocus();
  const bool typing = focus != nullptr && (focus == transferContactCombo_.GetSafeHwnd() ||
                                           ::IsChild(transferContactCombo_.GetSafeHwnd(), focus));
  // The list opens only while the keyboard is in the field or a child of it, with text typed and
  // something to show. One already open is not opened again.
  if (typing && !text.empty() && !contacts.empty() && !transferContactCombo_.GetDroppedState())
    transferContactCombo_.ShowDropDown(TRUE);
  // Restored after the list opens, because opening a combo box can put a matching entry into the
  // field in place of the typed text.
  transferContactCombo_.SetWindowText(text.c_str());
  transferContactCombo_.SetEditSel(LOWORD(selection), HIWORD(selection));
  // A list opened before the search answered was sized for what it held
  // then: it grows to the suggestions.
  if (transferContactCombo_.GetDroppedState()) transferContactCombo_.adjustHeight();
}

void CallView::onRecentTransferListUpdated() {
  const std::wstring text = transferTargetText();
  const DWORD selection = transferContactCombo_.GetEditSel();
  // The map is renewed together with the list, so the keys that processQuickDialEntry looks up
  // belong to the entries shown.
  if (quickDialsInTransfer_) quickDialMap_ = services().quickDialMap();
  fill(transferContactCombo_, services().newCallList(quickDialsInTransfer_));
  transferContactCombo_.SetWindowText(text.c_str());
  transferContactCombo_.SetEditSel(LOWORD(selection), HIWORD(selection));
}

std::wstring CallView::processQuickDialEntry(const std::wstring& text) {
  if (!quickDialsInTransfer_) return text;
  const std::wstring prefix = Data::text(L"TRANSFER_QUICKDIAL_PREFIX") + L" ";
  // A text shorter than the prefix compares as different too, so it is returned unchanged and the
  // substr below always starts inside the text or at its end.
  if (text.compare(0, prefix.size(), prefix) != 0) return text;
  // With the prefix "QD ", the entry "QD 5" gives the key "5", and the address stored under it
  // becomes the target.
  const std::wstring key = text.substr(prefix.size());
  const auto it = quickDialMap_.find(key);
  if (it == quickDialMap_.end()) {
    VRQ_ASSERT_MSG(it != quickDialMap_.end(), "Could not find Quick Dial entry for " << key);
    // Nothing is dialled for a key that is gone: the caller finds the
    // empty target uncallable.
    return std::wstring();
  }
  return it->second;
}

void CallView::transfer(int kind) {
  VRQ_TRACE_FUNCTION_ARGS("kind=" << kind);
  if (controller_ == nullptr) return;
  if (!controller_->inActiveCall()) {
    VRQ_ASSERT_MSG(controller_->inActiveCall(), "Transfer only possible during an active call.");
  }
  // Two translations follow each other: a suggestion line becomes its address, then a quick-dial
  // entry becomes its stored address. Only the result is checked for calling.
  std::wstring target = processQuickDialEntry(chosenTransferTarget());
  // A transfer to voice mail, kind 2, skips this check and goes on with the target as it is. For
  // the other kinds a refusal keeps the panel open, so the person can correct the entry.
  if (kind != 2 && !services().fixContactForCall(target)) {
    services().showInvalidAddressBox();
    return;
  }
  // Only an announced transfer carries a chosen level, and only with the precedence feature on;
  // otherwise -1 is passed, as populatePrecedenceList does for no priority.
  const int precedence =
      kind == 1 && (services().enabledFeatures() & VRQ::Data::ServicePackage::Precedence) != 0
          ? chosenPrecedence(transferPrecedenceCombo_)
          : -1;
  controller_->transferCall({target}, kind, Net::MlppResourcePriority(precedence));
  setShown(transferContainer_, false);
  updateHostHideables();
}

void CallView::onTransferDirect() { transfer(0); }
void CallView::onTransferAnnounce() { transfer(1); }
void CallView::onTransferVoicemail() { transfer(2); }

void CallView::onShowConference() {
  VRQ_TRACE_FUNCTION();
  // A conference needs another call to join. When the controller has none, it is asked to make one
  // before the panel opens.
  if (controller_ != nullptr && controller_->getOtherActiveCalls().empty()) controller_->makeNewCall(1);
  setShown(conferenceContainer_, true);
  setShown(transferContainer_, false);
  updateHostHideables();
  // The join button follows the current selection at once, since a selection left from earlier
  // brings no change message.
  setEnabled(conferenceJoinButton_, conferenceCallList_.GetSelCount() > 0);
}

void CallView::onCancelConference() {
  setShown(conferenceContainer_, false);
  updateHostHideables();
}

void CallView::onConferenceSelChange() { setEnabled(conferenceJoinButton_, conferenceCallList_.GetSelCount() > 0); }

void CallView::onActiveCallListUpdated() {
  // Selection is remembered by the call behind each row, not by row number, because calls that
  // come or go shift the rows.
  std::vector<DWORD_PTR> selected;
  for (int i = 0; i < conferenceCallList_.GetCount(); ++i) {
    // GetSel returns -1 on error, so only values above 0 count as selected.
    if (conferenceCallList_.GetSel(i) > 0) selected.push_back(conferenceCallList_.GetItemData(i));
  }
  conferenceCallList_.ResetContent();
  const std::list<CallController::ActiveCall> calls =
      controller_ != nullptr ? controller_->getOtherActiveCalls() : std::list<CallController::ActiveCall>();
  for (const CallController::ActiveCall& call : calls) {
    // The returned index is used, not the loop's count, since a sorted list may insert the row
    // anywhere.
    const int index = conferenceCallList_.AddString(call.text.c_str());
    // The pointer is stored as the row's data, is compared here by value only, and is turned back
    // into a call handler in onConferenceJoin.
    const auto identity = reinterpret_cast<DWORD_PTR>(call.call);
    conferenceCallList_.SetItemData(index, identity);
    if (std::find(selected.begin(), selected.end(), identity) != selected.end()) conferenceCallList_.SetSel(index, TRUE);
  }
  // The notice for an empty list is also shown when there is no controller, since the list of
  // calls is then empty.
  setShown(conferenceNoCallersContainer_, calls.empty());
}

void CallView::onConferenceJoin() {
  VRQ_TRACE_FUNCTION();
  std::vector<Net::CallHandler*> chosen;
  // The chosen calls are passed in row order, read from the list at this moment.
  for (int i = 0; i < conferenceCallList_.GetCount(); ++i) {
    if (conferenceCallList_.GetSel(i) > 0)
      chosen.push_back(reinterpret_cast<Net::CallHandler*>(conferenceCallList_.GetItemData(i)));
  }
  // With nothing selected no conference is made. The panel is not closed here in either case.
  if (!chosen.empty() && controller_ != nullptr) controller_->makeConference(chosen);
  updateHostHideables();
}

}  // namespace UI
}  // namespace VRQ
