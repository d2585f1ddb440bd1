#pragma once
// The conference page: the SIP addresses whose instant messages go to a
// conference, one a row; the user removes them here (they are added when a
// conversation is moved to a conference, and shown at once while the page
// is open).

#include <string>

#include "Controls/SkinButton.h"
#include "Controls/SkinGrid.h"
#include "Misc/HandlerRegistrations.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/ConferencePrefs.h"

namespace VRQ {
namespace UI {

class ConferencePrefsPage : public PreferencesPage, public Data::ConferencePrefs::IConferencePrefsHandler {
 public:
  using Id = Skin::ControlId;

  ConferencePrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);
  ~ConferencePrefsPage() override;

  void updateDirty() override;
  void commitChanges() override;
  void onConferencePrefsAddressAdded(const std::wstring& address) override;

  void initUI();
  void addSIPAddress(const std::wstring& address);

  afx_msg void onRemove();
  afx_msg void onAddressListSelectionChanged(NMHDR* header, LRESULT* result);
  afx_msg void onListViewKeyDown(NMHDR* header, LRESULT* result);

  SkinGrid addressGrid_;
  SkinButton removeButton_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  Data::ConferencePrefs* group_ = nullptr;
  HandlerRegistrations listening_;
};

}  // namespace UI
}  // namespace VRQ
