// The client's own windows brought to the screen, and the three provisioned
// web pages opened in a browser. None of them looks at the sign-in state.
#include "ClientAPI/AppCaller2Impl.h"
#include "ClientAPI/AppCallerHost.h"
#include "ClientAPI/AppCallerUrlHandlers.h"
#include "ClientAPI/KnownBrowsers.h"
#include "Controller/MainWindow/MainWindowController.h"
#include "Misc/BrowserUtils.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/StringUtils.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/DataTagsInterpreter.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/UserSettings.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace ClientAPI {

namespace {

enum ViewId : unsigned long {
  mainWindowID = 5326,
  preferencesWindowID = 5423,
  editGroupsWindowID = 6001,
  callLogsWindowID = 6028,
  friendsOnlineWindowID = 6079,
  networkPresenceWindowID = 6088,
  callPickupWindowID = 6405,
  presenceAuthorizationWindowID = 6418,
};

// The call-logs window's lists.
constexpr int kReceivedCalls = 0;
constexpr int kDialedCalls = 2;

constexpr int kShowInFront = 0;
constexpr int kRaise = 4;

void createAndShow(unsigned long viewId, bool dock, int showState) {
  UI::ViewManager& views = viewManager();
  views.createView(viewId, nullptr, dock);
  views.showView(viewId, showState);
}

void frontMainWindow() {
  if (Controller::MainWindowController* controller = getMainWindowController()) controller->showMainWindow(true);
}

void showCallLogs(int list) {
  createAndShow(callLogsWindowID, true, kShowInFront);
  viewManager().tellView(callLogsWindowID, &list);
  frontMainWindow();
}

}  // namespace

void AppCaller2Impl::showMainWindowImpl(bool show) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "ShowMainWindow=" << (show ? "1" : "0"));
  Controller::MainWindowController* controller = getMainWindowController();
  if (controller == nullptr) return;
  if (show) {
    controller->showMainWindow(true);
  } else {
    controller->hideMainWindow();
  }
}

void AppCaller2Impl::displayPrefsWindowImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "DisplayPrefsWindow");
  createAndShow(preferencesWindowID, false, kShowInFront);
}

void AppCaller2Impl::displayEditGroupsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "DisplayEditGroup");
  createAndShow(editGroupsWindowID, false, kRaise);
}

void AppCaller2Impl::displayIncomingCallsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Display Incoming Calls View");
  showCallLogs(kReceivedCalls);
}

void AppCaller2Impl::displayOutgoingCallsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Display Outgoing Calls View");
  showCallLogs(kDialedCalls);
}

void AppCaller2Impl::displayMyFriendsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "Display MyFriends View");
  Controller::MainWindowController* controller = getMainWindowController();
  if (controller == nullptr) return;
  if ((controller->getEnabledFeatures() & Data::ServicePackage::Presence) != 0) {
    const bool networkPresence = managers_.data.ini.getUseNetworkPresence();
    createAndShow(networkPresence ? networkPresenceWindowID : friendsOnlineWindowID, true, kShowInFront);
  }
  controller->showMainWindow(true);
}

void AppCaller2Impl::displayPresenceWatchersImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "displayPresenceWatchersImpl");
  createAndShow(presenceAuthorizationWindowID, true, kRaise);
}

void AppCaller2Impl::displayCallPickupWindowImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "displayCallPickupWindowImpl");
  createAndShow(callPickupWindowID, false, kRaise);
}

// The About box and the presence-note dialogs are modal: they run from the
// recursive action window, never inside the operation.
void AppCaller2Impl::displayAboutImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "DisplayAboutDialog");
  Controller::MainWindowController* controller = getMainWindowController();
  if (controller == nullptr) return;
  defer(makeFunctor(controller, &Controller::MainWindowController::showAboutBox));
  controller->showMainWindow(true);
}

void AppCaller2Impl::displayNewNotesImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "DisplayNewNotesDialog");
  Controller::MainWindowController* controller = getMainWindowController();
  if (controller == nullptr) return;
  defer(makeFunctor(controller, &Controller::MainWindowController::newPresenceState));
  controller->showMainWindow(true);
}

void AppCaller2Impl::displayManageNotesImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, "DisplayManageNotesDialog");
  Controller::MainWindowController* controller = getMainWindowController();
  if (controller == nullptr) return;
  defer(makeFunctor(controller, &Controller::MainWindowController::managedPresenceList));
  controller->showMainWindow(true);
}

void AppCaller2Impl::displayMissedCallsImpl() {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::AdvUserLogId, " Display MissedCalls ");
  Controller::MainWindowController* controller = getMainWindowController();
  if (controller == nullptr) return;
  defer(makeFunctor(controller, &Controller::MainWindowController::updateMissedCallsButton));
  controller->showMainWindow(true);
}

void AppCaller2Impl::displayHelpImpl() {
  VRQ_TRACE_FUNCTION();
  displayProvisionedPage(managers_.data.prefs.getUserSettings().getUninterpretedHelpUrl(), NPA_DisplayHelp,
                         std::wstring());
}

void AppCaller2Impl::displayPortivoImpl(std::wstring browser) {
  VRQ_TRACE_FUNCTION();
  portivoUrlHandler_->setBrowser(browser);
  displayProvisionedPage(managers_.data.ini.getPortivoUrl(), NPA_DisplayPortivo, browser);
}

void AppCaller2Impl::displayRoutesImpl(std::wstring browser) {
  VRQ_TRACE_FUNCTION();
  routesUrlHandler_->setBrowser(browser);
  displayProvisionedPage(managers_.data.ini.getRoutesUrl(), NPA_DisplayRoutes, browser);
}

void AppCaller2Impl::displayProvisionedPage(std::wstring address, NetProvAction action, const std::wstring& browser) {
  Data::DataTagsInterpreter interpreter;
  address = interpreter.interpretString(address, this, action);
  if (address.empty()) return;
  // The request names the browser; it is started only when it is one the
  // desktop knows, so that no program can have the client start another.
  std::wstring program;
  if (!browser.empty()) {
    program = knownBrowserPath(browser);
    if (program.empty())
      VRQ_TRACE_ERROR("refusing the browser " << toUtf8(browser) << ": no web browser known to the desktop; "
                                              << "the default browser opens the page");
  }
  displayURL(address, true, program);
}

void AppCaller2Impl::performAction(NetProvAction action) {
  VRQ_TRACE_FUNCTION();
  switch (action) {
    case NPA_DisplayHelp:
      helpUrlHandler_->activateUrl(*this);
      break;
    case NPA_DisplayPortivo:
      portivoUrlHandler_->activateUrl(*this);
      break;
    case NPA_DisplayRoutes:
      routesUrlHandler_->activateUrl(*this);
      break;
    default:
      VRQ_TRACE_ERROR("IAppCaller2 cannot handle this type of action " << static_cast<int>(action));
      break;
  }
}

void AppCaller2Impl::DisplayHelpHandler::activateUrl(AppCaller2Impl& caller) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "AppCaller2Impl::DisplayHelpHandler::activateUrl");
  caller.displayHelpImpl();
}

void AppCaller2Impl::DisplayPortivoHandler::activateUrl(AppCaller2Impl& caller) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "AppCaller2Impl::DisplayPortivoHandler::activateUrl");
  caller.displayPortivoImpl(browser());
}

void AppCaller2Impl::DisplayRoutesHandler::activateUrl(AppCaller2Impl& caller) {
  VRQ_TRACE(DbgMsg::AdvUserLogId, "AppCaller2Impl::DisplayRoutesHandler::activateUrl");
  caller.displayRoutesImpl(browser());
}

}  // namespace ClientAPI
}  // namespace VRQ
