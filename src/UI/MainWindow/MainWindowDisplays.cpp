#include "UI/MainWindow/MainWindowDisplays.h"

#include <afxwin.h>

#include "Controls/ICollapsible.h"
#include "Controls/IDockClient.h"
#include "Controls/SkinDockClient.h"
#include "Controls/SkinMenu.h"
#include "Misc/StringUtils.h"
#include "Skin/ControlIds.h"
#include "UI/MainWindow/MainWindowText.h"
#include "vrqdata/CallsPrefs.h"
#include "vrqdata/ConnectionManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/UserIntfPrefs.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace {

constexpr int kChatroomDockViewId = Skin::ControlId::chatroomDockID;

}  // namespace

MainWindowDisplays::MainWindowDisplays(Window& window, VRQ::TimerScheduler& scheduler, VRQ::ActionQueue* uiQueue,
                                       VRQ::ActionQueue* modalQueue, bool manageNotes,
                                       const MainWindowServices& services)
    : window_(window),
      services_(services),
      manageNotes_(manageNotes),
      controls_(
          window.frame(),
          [&window](IMainWindowControls::Menu menu, UINT id, bool on, bool enabling) {
            window.changeMenu(menu, id, on, enabling);
          },
          [&window](UINT id) { return window.commandBuilt(id); }),
      systray_(*this, scheduler, uiQueue, services_),
      statusMenu_(window.statusMenu(), manageNotes, services_, this),
      connection_(controls_, *this, scheduler, uiQueue),
      alerts_(controls_, *this, scheduler, uiQueue, modalQueue),
      features_(controls_, *this, scheduler, modalQueue, services_),
      docking_(*this, SIZE{0, 0}, SIZE{GetSystemMetrics(SM_CXMAXTRACK), GetSystemMetrics(SM_CYMAXTRACK)}),
      indicators_(controls_, *this) {}

MainWindowDisplays::~MainWindowDisplays() = default;

void MainWindowDisplays::forgetTimers() {
  systray_.forgetTimers();
  connection_.forgetTimers();
  alerts_.forgetTimers();
  features_.forgetTimers();
}

HWND MainWindowDisplays::systrayOwner() { return window_.frame().GetSafeHwnd(); }

void MainWindowDisplays::enableSystrayManageNotesMenuItem(bool enable) {
  window_.changeMenu(IMainWindowControls::Menu::Systray, 5370, enable, true);
}

bool MainWindowDisplays::connectionStatus() { return services_.connection->getConnectionStatus(); }

bool MainWindowDisplays::haveOldPresence() { return services_.provisioning->getHaveOldPresence(); }

bool MainWindowDisplays::displayContactRequestButton() {
  if (!services_.ini->getNewPresenceAlgorithm()) return false;
  for (const auto& entry : window_.pendingList()) {
    if (VRQ::equalsIgnoreCase(entry.text, L"false")) return true;
  }
  return false;
}

bool MainWindowDisplays::isPresenceRefreshTimerExpired() {
  return services_.directory->isPresenceRefreshTimerExpired();
}

void MainWindowDisplays::refreshPresence() {
  VRQ::Data::Directory& directory = *services_.directory;
  directory.reschedulePresenceRefreshTimer();
  directory.refreshSubscriptionToLists();
}

bool MainWindowDisplays::bringForwardOnCall() {
  VRQ::Data::PreferencesManager& prefs = *services_.prefs;
  return prefs.getUserIntfPrefs().getSkinMode() == 1 && prefs.getCallsPrefs().getCallNotificationType() == 0 &&
         !prefs.getUserSettings().getDoNotDisturb() && !window_.fullScreenVideoActive();
}

bool MainWindowDisplays::autoHideMissedCallsButton() {
  return services_.prefs->getUserIntfPrefs().getAutoHideMissedCallsButton();
}

void MainWindowDisplays::expandDockArea() {
  if (!dockToggleChecked()) docking_.onCollapsibleContainerButton();
}

bool MainWindowDisplays::dockedSkinMode() { return services_.prefs->getUserIntfPrefs().getSkinMode() == 1; }

bool MainWindowDisplays::statusMenuHasDoNotDisturb() {
  return statusMenu_.findMenuItemPosition(PresenceStatusMenu::Id::mainWindowDoNotDisturb) >= 0;
}

void MainWindowDisplays::insertStatusMenuDoNotDisturb(bool withSeparator) {
  HMENU menu = statusMenu_.handle();
  if (withSeparator) InsertMenuW(menu, 0, MF_BYPOSITION | MF_SEPARATOR, 0, nullptr);
  const std::wstring text =
      MainWindowText::multiplyAmpersands(MainWindowText::text(L"MAINWINDOW_STATUS_DONOTDISTURB"), 2);
  InsertMenuW(menu, 0, MF_BYPOSITION | MF_STRING, PresenceStatusMenu::Id::mainWindowDoNotDisturb, text.c_str());
}

void MainWindowDisplays::removeStatusMenuDoNotDisturb() {
  const int position = statusMenu_.findMenuItemPosition(PresenceStatusMenu::Id::mainWindowDoNotDisturb);
  if (position < 0) return;
  // The entry, then the separator that followed it.
  DeleteMenu(statusMenu_.handle(), static_cast<UINT>(position), MF_BYPOSITION);
  DeleteMenu(statusMenu_.handle(), static_cast<UINT>(position), MF_BYPOSITION);
}

void MainWindowDisplays::undockChatroom() {
  IDockClient* docked = docking_.dockedClient();
  auto* skinned = dynamic_cast<SkinDockClient*>(docked);
  if (!skinned || skinned->getID() != kChatroomDockViewId) return;
  indicators_.checkFeatureButton(0);
  docked->showClientView(1);
  docked->undock(0, 0);
  docking_.forgetDockedClient();
}

bool MainWindowDisplays::outlookIsManagingPAB() { return services_.prefs->getMSOfficePrefs().outlookIsManagingPAB(); }

HWND MainWindowDisplays::dockContainer() {
  CWnd* container = window_.frame().GetDescendantWindow(Id::mainWindowDockContainer, TRUE);
  return container ? container->GetSafeHwnd() : nullptr;
}

bool MainWindowDisplays::dockToggleHasSize() {
  CWnd* toggle = window_.frame().GetDescendantWindow(Id::mainWindowCollapsibleDockContainerButton, TRUE);
  if (!toggle) return false;
  RECT r{};
  toggle->GetWindowRect(&r);
  return r.right > r.left && r.bottom > r.top;
}

bool MainWindowDisplays::dockAreaAffectsParentSize() {
  auto* area =
      dynamic_cast<ICollapsible*>(window_.frame().GetDescendantWindow(Id::mainWindowCollapsibleDockContainer, TRUE));
  return area && area->getAffectsParentSize();
}

void MainWindowDisplays::updateWindow() { window_.frame().UpdateWindow(); }

}  // namespace UI
}  // namespace VRQ
