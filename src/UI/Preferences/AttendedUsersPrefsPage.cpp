#include "UI/Preferences/AttendedUsersPrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "vrqdata/AttendedUsersPrefs.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(AttendedUsersPrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

AttendedUsersPrefsPage::AttendedUsersPrefsPage(Controller::PreferencesController* controller,
                                               const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_ATTENDED_USERS") {
  services_.watchedUsers.addWatchedUserListener(this);
}

AttendedUsersPrefsPage::~AttendedUsersPrefsPage() {
  services_.watchedUsers.removeWatchedUserListener(this);
}

int AttendedUsersPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateAttenedeUsersPrefsPageException>("Attended Users Prefs Page creation failed.",
                                                              [this] { users_.create(this, USERS_LIST, true); });
  initUI();
  return 0;
}

void AttendedUsersPrefsPage::initUI() { fillAttendedUsersList(); }

void AttendedUsersPrefsPage::fillAttendedUsersList() {
  if (controller_ == nullptr) return;
  users_.ResetContent();
  for (const std::wstring& user : controller_->getAttendedUsersPrefs().getAttendedUsersList())
    users_.AddString(user.c_str());
}

// Rows are matched whole, letter case aside: a user whose text begins
// another's is a user of its own.
void AttendedUsersPrefsPage::addToAttendedUsersList(const std::wstring& user) {
  if (users_.GetSafeHwnd() == nullptr) return;
  if (users_.FindStringExact(-1, user.c_str()) == LB_ERR) users_.AddString(user.c_str());
}

void AttendedUsersPrefsPage::removeFromAttendedUsersList(const std::wstring& user) {
  if (users_.GetSafeHwnd() == nullptr) return;
  const int row = users_.FindStringExact(-1, user.c_str());
  if (row != LB_ERR) users_.DeleteString(static_cast<UINT>(row));
}

void AttendedUsersPrefsPage::onWatchedUserAdded(const std::wstring& user) {
  VRQ_TRACE_FUNCTION_ARGS("user=" << toUtf8(user));
  addToAttendedUsersList(user);
}

void AttendedUsersPrefsPage::onWatchedUserRemoved(const std::wstring& user) {
  VRQ_TRACE_FUNCTION_ARGS("user=" << toUtf8(user));
  removeFromAttendedUsersList(user);
}

void AttendedUsersPrefsPage::showPage(bool show) {
  VRQ_TRACE_FUNCTION_ARGS("show=" << show);
  PreferencesPage::showPage(show);
}

void AttendedUsersPrefsPage::updateDirty() { VRQ_TRACE_FUNCTION(); }

void AttendedUsersPrefsPage::commitChanges() { VRQ_TRACE_FUNCTION(); }

}  // namespace UI
}  // namespace VRQ
