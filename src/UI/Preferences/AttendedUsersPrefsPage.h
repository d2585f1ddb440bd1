#pragma once
// The attended-users page: the users whose calls this user attends as an
// assistant, shown only. The rows follow the watched-users manager while
// the window is open, whichever page is shown.

#include <string>

#include "Controls/SkinListBox.h"
#include "Misc/VRQException.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "vrqdata/WatchedUsersManager.h"

namespace VRQ {
namespace UI {

class AttendedUsersPrefsPage : public PreferencesPage, public Data::IWatchedUserEventListener {
 public:
  enum { VIEW_ID = 5708, USERS_LIST = 5709 };

  AttendedUsersPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);
  ~AttendedUsersPrefsPage() override;

  void showPage(bool show) override;
  // Nothing to change here: never dirty, nothing written.
  void commitChanges() override;
  void updateDirty() override;

  void onWatchedUserRemoved(const std::wstring& user) override;
  void onWatchedUserAdded(const std::wstring& user) override;

  SkinListBox users_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()

 private:
  void initUI();
  void fillAttendedUsersList();
  void addToAttendedUsersList(const std::wstring& user);
  void removeFromAttendedUsersList(const std::wstring& user);
};

}  // namespace UI
}  // namespace VRQ
