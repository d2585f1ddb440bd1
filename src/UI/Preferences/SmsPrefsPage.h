#pragma once
// The SMS page: the user's own numbers that SMS recipients see as the
// sender, each with a name, in a grid edited in place; the highlighted row
// is the preferred number.

#include <map>
#include <string>

#include "Controls/SkinButton.h"
#include "Controls/SkinGridEdit.h"
#include "Misc/VRQException.h"
#include "Skin/ControlIds.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace Data {
class SmsPrefs;
}
namespace UI {

class SmsPrefsPage : public PreferencesPage {
 public:
  using Id = Skin::ControlId;
  enum { NAME_COLUMN = 0, NUMBER_COLUMN = 1 };
  static constexpr unsigned kMaxSenders = 15;
  // Number to name.
  using SenderTable = std::map<std::wstring, std::wstring>;

  SmsPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);
  ~SmsPrefsPage() override;

  void showPage(bool show) override;
  void commitChanges() override;
  void updateDirty() override;
  bool validateData(ConflictSet& conflicts) override;

  // The rows as a table; false with the key of the first bad row's fault.
  bool getSenderDns(SenderTable& senders, std::wstring& error) const;
  void setDirty() { dirty_ = true; }

  afx_msg void onRemoveButton();
  afx_msg void onMakeDefaultButton();
  afx_msg void onAddButton();

  SkinGridEdit senderGrid_;
  SkinButton removeButton_;
  SkinButton makeDefaultButton_;
  SkinButton addButton_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  void populateSenderDNList(const SenderTable& senders, const std::wstring& preferred);
  void enableRowButtons(bool enable);
  std::wstring preferredNumber() const;
};

}  // namespace UI
}  // namespace VRQ
