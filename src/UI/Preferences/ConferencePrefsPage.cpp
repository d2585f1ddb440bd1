#include "UI/Preferences/ConferencePrefsPage.h"

#include <deque>

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "Misc/Texts.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(ConferencePrefsPage, PreferencesPage)
ON_WM_CREATE()
ON_NOTIFY(LVN_ITEMCHANGED, ConferencePrefsPage::Id::conferencePrefAddressList,
          &ConferencePrefsPage::onAddressListSelectionChanged)
ON_NOTIFY(LVN_KEYDOWN, ConferencePrefsPage::Id::conferencePrefAddressList, &ConferencePrefsPage::onListViewKeyDown)
END_MESSAGE_MAP()

ConferencePrefsPage::ConferencePrefsPage(Controller::PreferencesController* controller,
                                         const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_CONFERENCE") {
  VRQ_TRACE_FUNCTION();
  // The group lives as long as the process, the controller maybe not as
  // long as the page.
  if (controller_ != nullptr) group_ = &controller_->getConferencePrefs();
  if (group_ != nullptr) listening_.listen(group_->conferencePrefsHandlers_, this);
}

ConferencePrefsPage::~ConferencePrefsPage() { VRQ_TRACE_FUNCTION(); }

int ConferencePrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (CWnd::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateConferencePrefsPageException, std::exception>(
      "Conference Prefs Page creation failed.", [this] {
        createChildren(this, child(addressGrid_, Id::conferencePrefAddressList, 1, true),
                       child(removeButton_, Id::conferencePrefRemoveButton).onClick(&ConferencePrefsPage::onRemove));
      });
  initUI();
  return 0;
}

void ConferencePrefsPage::initUI() {
  VRQ_TRACE_FUNCTION();
  if (group_ == nullptr) return;
  Data::ConferencePrefs::AddressSet addresses;
  group_->getAddressSet(addresses);
  addressGrid_.clear();
  for (const std::wstring& address : addresses) addSIPAddress(address);
  removeButton_.EnableWindow(FALSE);
}

void ConferencePrefsPage::addSIPAddress(const std::wstring& address) {
  SkinGrid::Item* row = addressGrid_.addItem();
  if (row == nullptr) {
    VRQ_TRACE_ERROR("Null SkinGrid::Item pointer, ConferencePrefsPage::addSIPAddress");
    return;
  }
  row->getSubItem(0)->setText(address);
}

void ConferencePrefsPage::onConferencePrefsAddressAdded(const std::wstring& address) {
  VRQ_TRACE_FUNCTION();
  if (addressGrid_.GetSafeHwnd() == nullptr) return;
  for (unsigned i = 0; i < addressGrid_.getItemCount(); ++i)
    if (addressGrid_.getItem(static_cast<int>(i))->getSubItem(0)->text() == address) return;
  // Already stored: the page stays as clean as it was.
  addSIPAddress(address);
  addressGrid_.reSort();
}

void ConferencePrefsPage::onAddressListSelectionChanged(NMHDR*, LRESULT*) {
  removeButton_.EnableWindow(addressGrid_.getSelectedItem() != nullptr ? TRUE : FALSE);
}

void ConferencePrefsPage::onListViewKeyDown(NMHDR* header, LRESULT*) {
  if (reinterpret_cast<NMLVKEYDOWN*>(header)->wVKey == VK_DELETE) onRemove();
}

void ConferencePrefsPage::onRemove() {
  VRQ_TRACE_FUNCTION();
  const std::deque<SkinGrid::Item*> selected = addressGrid_.getSelectedItems();
  for (SkinGrid::Item* row : selected) addressGrid_.removeItem(row);
  dirty_ = true;
  removeButton_.EnableWindow(FALSE);
}

void ConferencePrefsPage::updateDirty() {}

void ConferencePrefsPage::commitChanges() {
  if (!dirty_ || group_ == nullptr) return;
  VRQ_TRACE_FUNCTION();
  Data::ConferencePrefs::AddressSet addresses;
  for (unsigned i = 0; i < addressGrid_.getItemCount(); ++i)
    addresses.insert(addressGrid_.getItem(static_cast<int>(i))->getSubItem(0)->getText());
  group_->setAddressList(addresses);
  dirty_ = false;
}

}  // namespace UI
}  // namespace VRQ
