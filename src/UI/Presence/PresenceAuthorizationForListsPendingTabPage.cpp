/*
 * Shows the waiting requests with their dates and collects what the user wants done with the
 * checked ones. OnCreate builds the controls and sets them from the preferences; the base class
 * then calls appendContact() for each entry of the pending list. On Accept the window first reads
 * the age limit with getRemoveOlderThanEditValue(), and after its own range check passes it to
 * updateExpiredPendingContacts(), which prunes the list.
 */
#include "UI/Presence/PresenceAuthorizationForListsPendingTabPage.h"

#include <kernel/thread.h>

#include <ctime>

#include "Controls/CreateChildren.h"
#include "Misc/StringUtils.h"
#include "UI/Presence/PresenceRequestTime.h"
#include "ViewKit/Views/ControlCreation.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/PresenceAuthorizationForListsPrefs.h"
#include "vrqmisc/FullSipAddress.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(PresenceAuthorizationForListsPendingTabPage, SkinSubView)
  ON_WM_CREATE()
  ON_BN_CLICKED(PresenceAuthorizationForListsPendingTabPage::Id::
                    presenceAuthorizationForListsPendingTab_SelectDeselectAllCheckBox,
                &PresenceAuthorizationForListsPendingTabPage::onSelectDeselectAll)
  ON_BN_CLICKED(PresenceAuthorizationForListsPendingTabPage::Id::presenceAuthorizationForListsPendingTab_AllowCheckBox,
                &PresenceAuthorizationForListsPendingTabPage::onAllow)
  ON_BN_CLICKED(PresenceAuthorizationForListsPendingTabPage::Id::presenceAuthorizationForListsPendingTab_BlockCheckBox,
                &PresenceAuthorizationForListsPendingTabPage::onBlock)
  ON_BN_CLICKED(
      PresenceAuthorizationForListsPendingTabPage::Id::presenceAuthorizationForListsPendingTab_AddToFavoritesCheckBox,
      &PresenceAuthorizationForListsPendingTabPage::onAddToFavorites)
  END_MESSAGE_MAP()

  PresenceAuthorizationForListsPendingTabPage::PresenceAuthorizationForListsPendingTabPage(
      Controller::PresenceAuthorizationForListsController* controller)
      : CheckedListTabPage(controller) {}

  int PresenceAuthorizationForListsPendingTabPage::OnCreate(LPCREATESTRUCT cs) {
    if (SkinSubView::OnCreate(cs) == -1) return -1;
    createOrFail<CreatePresenceAuthorizationForListsPendingTabPageException>(
        "Presence Authorization for Lists Pending tab page creation failed.", [this] {
          createChildren(this, child(selectAll_, Id::presenceAuthorizationForListsPendingTab_SelectDeselectAllCheckBox),
                         child(table_, Id::presenceAuthorizationForListsPendingTab_PendingRequestsTable, 3, true),
                         child(allow_, Id::presenceAuthorizationForListsPendingTab_AllowCheckBox),
                         child(block_, Id::presenceAuthorizationForListsPendingTab_BlockCheckBox),
                         child(addToFavorites_, Id::presenceAuthorizationForListsPendingTab_AddToFavoritesCheckBox),
                         child(removeOlderThan_, Id::presenceAuthorizationForListsPendingTab_RemoveOlderThanEdit));
        });
    table_.setHostTabPage(this);
    // Runs after createChildren() because it writes the saved number of days into the edit, which
    // needs its window by then.
    initUI();
    return 0;
  }

void PresenceAuthorizationForListsPendingTabPage::initUI() {
  for (SkinCheckbox* box : {&selectAll_, &allow_, &block_, &addToFavorites_}) box->setChecked(false);
  const int days = Data::PreferencesManager::instance().getPresenceAuthorizationForListsPrefs()
                       .getRemoveRequestsOlderThanValue();
  removeOlderThan_.SetWindowText(std::to_wstring(days).c_str());
}

// Allow and Block exclude each other: checking one clears the other, here and in onBlock(). The
// window relies on this, as with both checked it would put the same addresses on its allow list
// and its block list.
void PresenceAuthorizationForListsPendingTabPage::onAllow() {
  if (allow_.isChecked() && block_.isChecked()) block_.setChecked(false);
  setChanged();
}

void PresenceAuthorizationForListsPendingTabPage::onBlock() {
  if (block_.isChecked() && allow_.isChecked()) allow_.setChecked(false);
  setChanged();
}

void PresenceAuthorizationForListsPendingTabPage::appendContact(const Contact& contact,
                                                                const VRQ::Net::XCAPTypes::ListEntry& entry,
                                                                bool addRow) {
  // Column 0 is the check box and label, column 1 the request date, column 2 the favourite mark.
  SkinGrid::Item* row = table_.addItem(contact, addRow);
  if (row == nullptr) return;
  row->getSubItem(1)->setText(requestDateText(entry.requestTime));
  setFavoriteCell(row, 2, contact);
  // The entry's text serves as its read flag: "false", in any case, means unread. The bold goes
  // again in onCheckColumnClicked().
  if (equalsIgnoreCase(entry.text, L"false")) row->setBold(true);
}

void PresenceAuthorizationForListsPendingTabPage::refreshView() {
  enableWhileListsCanChange({&table_, &selectAll_, &allow_, &block_, &addToFavorites_, &removeOlderThan_});
}

// `days` is written only after both tests pass, so a failed read leaves the caller's value alone.
// Blanks around the number are dropped: " 30 " gives 30. The limits from the settings are not
// tested here but in OnAccept().
bool PresenceAuthorizationForListsPendingTabPage::getRemoveOlderThanEditValue(int& days) {
  wchar_t text[64] = {};
  // The count includes the closing null, so at most 63 characters are read.
  removeOlderThan_.GetWindowText(text, 64);
  long value = 0;
  if (!stringToLong(trim(text), &value, 10)) return false;
  if (value < INT_MIN || value > INT_MAX) return false;
  days = static_cast<int>(value);
  return true;
}

bool PresenceAuthorizationForListsPendingTabPage::updateExpiredPendingContacts(int days) {
  // The time is taken once, so that all entries are judged against the same moment.
  const std::time_t now = _time64(nullptr);
  // Walks the stored server list, not the grid, so an old request that has no row because a rule
  // covers it is removed too.
  for (const auto& entry : entries())
    if (isRequestOlderThan(entry.requestTime, days, now))
      Data::Directory::instance().removeContactFromPendingList(FullSipAddress(entry.uri).getFullSipAddress());
  // True even when nothing was old enough; the caller synchronizes the pending list on this
  // result.
  return true;
}

}  // namespace UI
}  // namespace VRQ
