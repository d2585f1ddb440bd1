#include "UI/MainWindow/MainWindowDisplayWindow.h"

#include "Controller/MainWindow/MainWindowDevices.h"
#include "Controller/MainWindow/MainWindowNotices.h"
#include "Controller/MainWindow/MainWindowParts.h"
#include "Controller/MainWindow/MainWindowPresence.h"
#include "Controller/MainWindow/MainWindowSignIn.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "UI/Devices/USBKeypadHandler.h"
#include "UI/MainWindow/MainWindow.h"
#include "UI/MainWindow/MainWindowControllerOps.h"
#include "vrqdata/Directory.h"
#include "vrqdata/ProvisioningManager.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

namespace {

// The tray menu's entries in their order; the status menu is a pop-up entry.
const int kSystrayMenuIds[] = {MainWindow::ID_SHOW_HIDE,
                               MainWindow::Id::mainWindowMakeACall,
                               MainWindow::Id::mainWindowInstantMessaging,
                               MainWindow::Id::mainWindowSmsMessaging,
                               MainWindow::Id::mainWindowCallPickup,
                               MainWindow::Id::mainWindowSharing,
                               MainWindow::Id::mainWindowSendFile,
                               MainWindow::Id::mainWindowRoutes,
                               MainWindow::Id::mainWindowPortivo,
                               0,  // the status menu
                               MainWindow::Id::mainWindowPreferences,
                               5370,
                               MainWindow::ID_ABOUT,
                               MainWindow::ID_EXIT};

}  // namespace

void MainWindowDisplayWindow::createSystrayMenu() {
  window_.systrayMenu_.DestroyMenu();
  window_.systrayMenu_.createPopup();
  window_.systrayMenuItems_.clear();
  for (int id : kSystrayMenuIds) {
    MainWindow::MenuItem item(id != 0 ? id : reinterpret_cast<INT_PTR>(window_.statusPopupMenu_.GetSafeHmenu()));
    item.isPopup = id == 0;
    window_.systrayMenuItems_.push_back(item);
  }
  resetSystrayMenu();
}

void MainWindowDisplayWindow::resetSystrayMenu() {
  // Only detach entries: the status menu under its entry stays alive.
  MainWindow::clearMenu(&window_.systrayMenu_);
  MainWindow::setMenuItemTexts(window_.systrayMenuItems_, {});
}

void MainWindowDisplayWindow::setSystrayMenuTexts(const std::vector<std::wstring>& texts) {
  MainWindow::setMenuItemTexts(window_.systrayMenuItems_, texts);
  // Without managing notes the entry never shows, whatever the skin says.
  if (!window_.manageNotes_) {
    for (MainWindow::MenuItem& item : window_.systrayMenuItems_)
      if (item.id == 5370) item.visible = false;
  }
  MainWindow::clearMenu(&window_.systrayMenu_);
  MainWindow::fillMenu(&window_.systrayMenu_, &window_.systrayMenuItems_);
}

CWnd& MainWindowDisplayWindow::frame() { return window_; }

HMENU MainWindowDisplayWindow::systrayMenu() { return window_.systrayMenu_.GetSafeHmenu(); }

SkinMenu& MainWindowDisplayWindow::statusMenu() { return window_.statusPopupMenu_; }

bool MainWindowDisplayWindow::commandBuilt(UINT id) {
  return window_.ops() == nullptr || window_.ops()->isCommandBuilt(static_cast<int>(id));
}

void MainWindowDisplayWindow::changeMenu(IMainWindowControls::Menu menu, UINT id, bool on, bool enabling) {
  using Menu = IMainWindowControls::Menu;
  CMenu* target = nullptr;
  MainWindow::MenuItems* items = nullptr;
  switch (menu) {
    case Menu::Login: target = &window_.loginMenu_; items = &window_.loginMenuItems_; break;
    case Menu::View: target = &window_.viewMenu_; items = &window_.viewMenuItems_; break;
    case Menu::Tools: target = &window_.toolsMenu_; items = &window_.toolsMenuItems_; break;
    case Menu::Help: target = &window_.helpMenu_; items = &window_.helpMenuItems_; break;
    case Menu::Systray: target = &window_.systrayMenu_; items = &window_.systrayMenuItems_; break;
    case Menu::Status:
      if (enabling) window_.statusPopupMenu_.EnableMenuItem(id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
      return;
  }
  if (enabling) {
    MainWindow::enableMenuItem(target, items, static_cast<int>(id), on);
  } else {
    MainWindow::showMenuItem(target, items, static_cast<int>(id), on);
  }
}

void MainWindowDisplayWindow::refreshMenus() {
  window_.refreshMenu(&window_.viewMenu_, &window_.viewMenuItems_);
  window_.refreshMenu(&window_.toolsMenu_, &window_.toolsMenuItems_);
  MainWindow::clearMenu(&window_.systrayMenu_);
  MainWindow::fillMenu(&window_.systrayMenu_, &window_.systrayMenuItems_);
  window_.destroyAccelTable();
  window_.createAccelTable();
  window_.UpdateWindow();
}

void MainWindowDisplayWindow::setMenuText(UINT id, const std::wstring& text) {
  window_.helpMenu_.ModifyMenu(id, MF_BYCOMMAND | MF_STRING, id, text.c_str());
}

void MainWindowDisplayWindow::setPresenceViewItems(bool watchersVisible, int watchersSeparators,
                                                   bool authorizationVisible) {
  for (MainWindow::MenuItem& item : window_.viewMenuItems_) {
    if (item.id == MainWindow::ID_PRESENCE_WATCHERS) {
      item.visible = watchersVisible;
      item.separatorsBefore = watchersSeparators;
    } else if (item.id == MainWindow::ID_PRESENCE_AUTHORIZATION) {
      item.visible = authorizationVisible;
    }
  }
  MainWindow::clearMenu(&window_.viewMenu_);
  MainWindow::fillMenu(&window_.viewMenu_, &window_.viewMenuItems_);
}

std::wstring MainWindowDisplayWindow::buildSystrayTooltip() { return window_.buildSystrayTooltip(); }

void MainWindowDisplayWindow::setWindowTitle(const std::wstring& key) { window_.setProperty(L"title", key); }

void MainWindowDisplayWindow::setConverged(bool converged) { window_.converged_ = converged; }

void MainWindowDisplayWindow::updateK700xButtons() { window_.updateK700xButtons(); }

void MainWindowDisplayWindow::onDoNotDisturbStateChanged(bool isActive, bool isAllowed) {
  window_.onDoNotDisturbStateChanged(isActive, isAllowed);
}

void MainWindowDisplayWindow::setStatusControl(int displayState, const std::wstring& note, const std::wstring& text) {
  window_.status_.setStatus(displayState, note, text);
}

bool MainWindowDisplayWindow::hasToggleButtons() { return window_.hasToggleButtons_; }

void MainWindowDisplayWindow::setClientSizeLimits(const SIZE& minimum, const SIZE& maximum) {
  window_.setLayoutProperty(L"minsize", std::to_wstring(minimum.cx) + L"," + std::to_wstring(minimum.cy), 0);
  window_.setLayoutProperty(L"maxsize", std::to_wstring(maximum.cx) + L"," + std::to_wstring(maximum.cy), 0);
}

void MainWindowDisplayWindow::showMainWindow() { window_.showView(IManagedView::SHOW); }

bool MainWindowDisplayWindow::placeCallForwardNotification() {
  SkinFloaterContainer& floater = window_.callForwardNotify_;
  RECT a{}, b{};
  floater.getPositionRect(0, a);
  floater.getPositionRect(1, b);
  // The slide keeps its direction and length wherever it lands.
  const int dx = b.left - a.left, dy = b.top - a.top;
  int found[4] = {};
  if (window_.ops_ == nullptr || !window_.ops_->findFreePlace(&floater, b.right - b.left, b.bottom - b.top, found))
    return false;
  RECT place{found[0], found[1], found[2], found[3]};
  floater.setPositionRect(1, place);
  OffsetRect(&place, -dx, -dy);
  floater.setPositionRect(0, place);
  floater.show(false, nullptr);
  return true;
}

void MainWindowDisplayWindow::slideCallForwardNotification() { window_.callForwardNotify_.toggle(); }

void MainWindowDisplayWindow::hideCallForwardNotification() {
  window_.callForwardNotify_.hide();
  if (window_.ops_ != nullptr) window_.ops_->releasePlace(&window_.callForwardNotify_);
}

bool MainWindowDisplayWindow::isLogout() { return window_.ops_ == nullptr || window_.ops_->isLogout(); }

bool MainWindowDisplayWindow::isEmergencyMode() { return window_.ops_ != nullptr && window_.ops_->isEmergencyMode(); }

std::uint32_t MainWindowDisplayWindow::enabledFeatures() {
  return window_.ops_ != nullptr ? window_.ops_->getEnabledFeatures() : 0;
}

std::wstring MainWindowDisplayWindow::proxy() {
  return window_.controller_ != nullptr ? Controller::signInPart(*window_.controller_).getProxy() : L"";
}

int MainWindowDisplayWindow::newMissedCallsCount() {
  return window_.controller_ != nullptr ? Controller::noticesPart(*window_.controller_).getNewMissedCallsCount() : 0;
}

void MainWindowDisplayWindow::clearDoNotDisturbState() {
  if (window_.controller_ != nullptr) Controller::presencePart(*window_.controller_).clearDoNotDisturbState();
}

void MainWindowDisplayWindow::changeDoNotDisturbState() {
  if (window_.ops_ != nullptr) window_.ops_->changeDoNotDisturbState();
}

void MainWindowDisplayWindow::openCallLogs(int* list) {
  if (window_.ops_ != nullptr) window_.ops_->onCallLogsCommand(list);
}

void MainWindowDisplayWindow::openCallPickup() {
  if (window_.controller_ != nullptr) Controller::noticesPart(*window_.controller_).onCallPickupCommand();
}

void MainWindowDisplayWindow::saveStartupClientView(int viewId) {
  if (window_.controller_ != nullptr) Controller::signInPart(*window_.controller_).saveStartupClientView(viewId);
}

void MainWindowDisplayWindow::updateMSOfficeSettings() {
  if (window_.controller_ != nullptr) Controller::presencePart(*window_.controller_).updateMSOfficeSettings();
}

void MainWindowDisplayWindow::onVideoReceive() {
  if (window_.controller_ != nullptr) Controller::devicesPart(*window_.controller_).onVideoReceive();
}

void MainWindowDisplayWindow::onVideoCheck() {
  if (window_.controller_ != nullptr) Controller::devicesPart(*window_.controller_).onVideoCheck();
}

bool MainWindowDisplayWindow::openView(int viewId, const std::wstring& data) {
  return window_.ops_ != nullptr && window_.ops_->openViewWithData(static_cast<unsigned long>(viewId), data);
}

void MainWindowDisplayWindow::closeView(int viewId) {
  if (window_.ops_ != nullptr) window_.ops_->closeView(static_cast<unsigned long>(viewId));
}

void MainWindowDisplayWindow::showWarningBox(const std::wstring& text) {
  if (window_.ops_ != nullptr) window_.ops_->infoBox(text, L"MAINWINDOW_TITLE", 0, 0);
}

void MainWindowDisplayWindow::applyAlwaysOnTop(HWND window) {
  if (window_.ops_ != nullptr) window_.ops_->applyAlwaysOnTop(window);
}

int MainWindowDisplayWindow::xcapMode() { return window_.services().directory->getListState(); }

std::vector<VRQ::Net::XCAPTypes::ListEntry> MainWindowDisplayWindow::pendingList() {
  return window_.services().directory->getPendingList();
}

std::vector<VRQ::Net::XCAPTypes::ListEntry> MainWindowDisplayWindow::oldPendingList() {
  return window_.services().directory->getOldPendingList();
}

// A call's video over the whole screen: nothing brings the main window up.
bool MainWindowDisplayWindow::fullScreenVideoActive() {
  return window_.services().sessions->isFullScreenVideoActive(nullptr);
}

// The headset keypad's lamp shows the waiting voice mail too.
void MainWindowDisplayWindow::setKeypadMessageWaiting(bool waiting) { window_.services().keypad->setMWI(waiting); }

std::shared_ptr<const Data::ServicePackage> MainWindowDisplayWindow::servicePackage() const {
  return window_.services().provisioning->getServicePackage();
}

int MainWindowDisplayWindow::retrieveWithIdType() {
  const auto package = servicePackage();
  return package ? package->parkService() : 0;
}

// The VoIP modes' names, as the service package gives them.
std::wstring MainWindowDisplayWindow::mobileModeLabel() {
  const auto package = servicePackage();
  return package ? package->getValue(L"MobileModeLabel") : std::wstring();
}

std::wstring MainWindowDisplayWindow::fixedModeLabel() {
  const auto package = servicePackage();
  return package ? package->getValue(L"FixedModeLabel") : std::wstring();
}

}  // namespace UI
}  // namespace VRQ
