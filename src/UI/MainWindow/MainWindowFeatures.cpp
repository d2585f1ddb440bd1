/*
 * Turns feature bits, the phone mode and presence settings into shown, hidden or enabled controls
 * and menu items. onEnabledFeaturesChanged is the full pass: it sets the controls, closes views
 * whose feature is gone, rebuilds the status menu, reapplies the mode indicator and refreshes the
 * menus last. The smaller handlers each adjust one area when a single input changes. They share
 * remembered state, such as the PBX connection and whether the status menu exists, so that later
 * passes agree with earlier events. Clicks on the video button take a separate path through a
 * timer that a double click cancels.
 */
#include "UI/MainWindow/MainWindowFeatures.h"

#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/TimerScheduler.h"
#include "UI/MainWindow/MainWindowControls.h"
#include "UI/MainWindow/MainWindowText.h"
#include "vrqdata/ServicePackage.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

using Telvox = VRQ::Data::TelvoxModeManager;

namespace {

using Menu = IMainWindowControls::Menu;

}  // namespace

// The controls, host and scheduler are kept by reference and must outlive this object. The queue
// may be null, in which case video clicks are handled at once.
MainWindowFeatures::MainWindowFeatures(IMainWindowControls& controls, Host& host, VRQ::TimerScheduler& scheduler,
                                       VRQ::ActionQueue* recursiveQueue, const MainWindowServices& services)
    : controls_(controls), host_(host), services_(services), scheduler_(scheduler), recursiveQueue_(recursiveQueue) {}

MainWindowFeatures::~MainWindowFeatures() {
  // A pending click must not fire into a destroyed object. After forgetTimers the pointer is null
  // and the scheduler is left alone.
  if (videoClickTimer_) scheduler_.cancel(videoClickTimer_);
}

// The new presence algorithm (x) takes precedence over old presence (o), and n chooses between the
// plain and the multi-presence list. With x set and n false, Favorites is shown and
// FavoritesPresence hidden; with n true it is the reverse. With neither x nor o, all four lists
// disappear.
void MainWindowFeatures::buddyListFirstPass(bool x, bool n, bool o) {
  if (x) {
    controls_.showMenuItem(Menu::View, Id::mainWindowNetworkPresence, false);
    controls_.showMenuItem(Menu::View, Id::mainWindowFriendsOnline, false);
    controls_.showControl(Id::mainWindowFriendsOnline, false);
    controls_.showControl(Id::mainWindowNetworkPresence, false);
    controls_.showControl(n ? Id::mainWindowFavorites : Id::mainWindowFavoritesPresence, false);
    controls_.showControl(n ? Id::mainWindowFavoritesPresence : Id::mainWindowFavorites, true);
    // Only the chosen list's menu item is shown here; the other one is hidden in the second pass.
    controls_.showMenuItem(Menu::View, n ? Id::mainWindowFavoritesPresence : Id::mainWindowFavorites, true);
  } else if (o) {
    controls_.showControl(Id::mainWindowFavorites, false);
    controls_.showControl(Id::mainWindowFavoritesPresence, false);
    controls_.showMenuItem(Menu::View, Id::mainWindowFavorites, false);
    controls_.showMenuItem(Menu::View, Id::mainWindowFavoritesPresence, false);
    // Exactly one of the two old lists is shown: NetworkPresence with n, FriendsOnline without it.
    controls_.showControl(Id::mainWindowNetworkPresence, n);
    controls_.showMenuItem(Menu::View, Id::mainWindowNetworkPresence, n);
    controls_.showControl(Id::mainWindowFriendsOnline, !n);
    controls_.showMenuItem(Menu::View, Id::mainWindowFriendsOnline, !n);
  } else {
    for (UINT id : {Id::mainWindowFriendsOnline, Id::mainWindowNetworkPresence, Id::mainWindowFavorites,
                    Id::mainWindowFavoritesPresence}) {
      controls_.showControl(id, false);
      controls_.showMenuItem(Menu::View, id, false);
    }
  }
}

// Must run after the first pass because it overrides part of it. In docked skin mode the
// FriendsOnline control comes back even where the first pass hid it, while under x its menu item
// stays hidden.
void MainWindowFeatures::buddyListSecondPass(bool x, bool n, bool o) {
  const bool docked = host_.dockedSkinMode();
  if (x) {
    if (docked) controls_.showControl(Id::mainWindowFriendsOnline, true);
    controls_.showMenuItem(Menu::View, Id::mainWindowFriendsOnline, false);
    controls_.showMenuItem(Menu::View, Id::mainWindowNetworkPresence, false);
    controls_.showMenuItem(Menu::View, Id::mainWindowFavoritesPresence, n);
    controls_.showMenuItem(Menu::View, Id::mainWindowFavorites, !n);
  } else if (o) {
    if (docked) controls_.showControl(Id::mainWindowFriendsOnline, true);
  } else {
    controls_.showControl(Id::mainWindowFriendsOnline, false);
    controls_.showMenuItem(Menu::View, Id::mainWindowFriendsOnline, false);
  }
}

void MainWindowFeatures::onEnabledFeaturesChanged() {
  const std::uint32_t f = host_.enabledFeatures();
  const int m = services_.telvoxModes->getTelvoxMode();
  const VRQ::Data::KeswinIni& ini = *services_.ini;
  const bool x = ini.getNewPresenceAlgorithm();
  const bool n = ini.getAllowMultiPresence();
  const bool o = host_.haveOldPresence();
  auto feature = [f](std::uint32_t bits) { return (f & bits) != 0; };
  // The button is shown or hidden, but the menu item is only enabled or disabled.
  auto both = [this](UINT id, Menu menu, bool on) {
    controls_.showControl(id, on);
    controls_.enableMenuItem(menu, id, on);
  };

  const bool calls = feature(VRQ::Data::ServicePackage::Calls);
  controls_.showControl(Id::mainWindowMakeACall, calls);
  controls_.showControl(Id::mainWindowCallLogs, calls);
  controls_.showControl(Id::mainWindowNewCalls, calls);
  controls_.showControl(Id::mainWindowVideoReceive, calls && m != Telvox::MobileDuoline && m != Telvox::Pbx);
  // Unlike the controls above, this one depends on the mode alone and not on the Calls feature.
  controls_.showControl(Id::mainWindowK700X, m != Telvox::Duoline && m != Telvox::MobileDuoline && m != Telvox::Pbx);
  // A view opened earlier would otherwise stay open after its button is gone; the same is done
  // below for the assistant console and call pickup.
  if (!calls) {
    host_.closeView(6028);
    host_.closeView(5803);
  }
  both(Id::mainWindowAssistantConsole, Menu::View, feature(VRQ::Data::ServicePackage::AssistantConsole));
  if (!feature(VRQ::Data::ServicePackage::AssistantConsole)) host_.closeView(6206);
  controls_.showControl(Id::mainWindowParkedCalls, ini.getUseParkCallListWindow() != 0 &&
                                                       feature(VRQ::Data::ServicePackage::CallPark) &&
                                                       m != Telvox::Pbx && m != Telvox::RaroDO);
  const int retrieve = host_.retrieveWithIdType();
  // Types 1 and 4 switch the function off. Type 0, meaning no package, does not do so by itself,
  // but the CallPark bit and a suitable mode are still required.
  const bool retrieveWithId = feature(VRQ::Data::ServicePackage::CallPark) && retrieve != 1 && retrieve != 4 &&
                              m != Telvox::MobileDuoline && m != Telvox::Pbx && m != Telvox::RaroDO;
  controls_.showControl(Id::mainWindowRetrieveWithId, retrieveWithId);
  controls_.enableMenuItem(Menu::Tools, kRetrieveWithIdItem, retrieveWithId);
  controls_.enableMenuItem(Menu::Tools, kMeetMeItem, feature(VRQ::Data::ServicePackage::MeetMe));
  controls_.showMenuItem(Menu::Tools, kMeetMeItem, feature(VRQ::Data::ServicePackage::MeetMe));
  controls_.showControl(Id::mainWindowASU, feature(VRQ::Data::ServicePackage::SoftwareUpdate));
  both(Id::mainWindowInstantMessaging, Menu::Tools, feature(VRQ::Data::ServicePackage::InstantMessaging));
  const bool chat = feature(VRQ::Data::ServicePackage::Chat);
  controls_.showControl(Id::mainWindowChat, chat);
  controls_.showControl(Id::mainWindowChatView, chat);
  controls_.enableMenuItem(Menu::Tools, Id::mainWindowChat, chat);
  controls_.enableMenuItem(Menu::View, kChatViewItem, chat);
  if (!chat) host_.undockChatroom();
  both(Id::mainWindowRoutes, Menu::Tools, feature(VRQ::Data::ServicePackage::Routes) && m != Telvox::Pbx);
  both(Id::mainWindowSendFile, Menu::Tools, feature(VRQ::Data::ServicePackage::SendFile));
  const bool pickup = feature(VRQ::Data::ServicePackage::CallPickup);
  controls_.showControl(Id::mainWindowCallPickup, pickup);
  // Collapsing has the opposite sense to showing, hence the negation.
  controls_.collapseControl(Id::mainWindowNewCallPickup, !pickup);
  if (!pickup) host_.closeView(6405);
  both(Id::mainWindowSharing, Menu::Tools, feature(VRQ::Data::ServicePackage::Sharing));
  host_.updateK700xButtons();
  both(Id::mainWindowVoiceMail, Menu::Tools, feature(VRQ::Data::ServicePackage::VoiceMail));

  buddyListFirstPass(x, n, o);

  const bool presence = feature(VRQ::Data::ServicePackage::Presence);
  // statusMenu_ records whether the menu exists, so repeated passes neither build nor remove it
  // twice. Losing the presence feature is not enough to remove it: during logout, or with old
  // presence, the menu stays.
  if (presence && !statusMenu_) {
    host_.createStatusMenu();
    statusMenu_ = true;
  } else if (!presence && !host_.isLogout() && !o && statusMenu_) {
    host_.removeStatusMenu();
    statusMenu_ = false;
  }

  // With the new algorithm only the mode decides and the feature bit is ignored. In Pbx mode, for
  // instance, Do Not Disturb is offered even when its bit is clear.
  const bool dnd =
      x ? (m == Telvox::MobileDuoline || m == Telvox::Pbx) : feature(VRQ::Data::ServicePackage::DoNotDisturb);
  if (dnd) {
    // Comes after the status menu step because the separator depends on whether that menu now
    // exists.
    if (!host_.statusMenuHasDoNotDisturb()) host_.insertStatusMenuDoNotDisturb(statusMenu_);
    controls_.showControl(Id::mainWindowDoNotDisturb, true);
    controls_.enableMenuItem(Menu::Tools, Id::mainWindowDoNotDisturb, true);
  } else {
    if (host_.statusMenuHasDoNotDisturb()) host_.removeStatusMenuDoNotDisturb();
    controls_.showControl(Id::mainWindowDoNotDisturb, false);
    controls_.enableMenuItem(Menu::Tools, Id::mainWindowDoNotDisturb, false);
    // The state goes too, since the user no longer has a control to switch it off.
    host_.clearDoNotDisturbState();
  }

  controls_.showControl(Id::mainWindowSmsMessaging, (host_.enabledFeatures() & VRQ::Data::ServicePackage::Sms) != 0);
  host_.dynamicAlertVisible();
  controls_.showControl(Id::mainWindowModeIndicator, true);
  // The indicator was just shown, but a mode without an indicator collapses it again here.
  onTelvoxModeChanged(m);

  // Authorization needs the new algorithm, a connection and the presence feature, and it then
  // displaces the watchers item. With both available, the watchers item is hidden, authorization
  // is shown and one separator remains; with neither, there is no separator.
  const bool y = x && host_.connectionStatus() && presence;
  const bool watchers = feature(VRQ::Data::ServicePackage::PresenceWatchers);
  host_.setPresenceViewItems(watchers && !y, watchers || y ? 1 : 0, y);
  presence_ = presence;

  buddyListSecondPass(x, n, o);

  controls_.setControlVisible(Id::mainWindowRefresh, x && presence);
  controls_.setControlVisible(Id::mainWindowContactRequest, host_.displayContactRequestButton());
  // Kept last so that the menus and layout are refreshed with every change above in place.
  host_.refreshMenus();
}

// Each known mode sets a tooltip and a button state, then falls out of the switch to uncollapse
// the indicator. An unknown mode collapses it and returns early.
void MainWindowFeatures::onTelvoxModeChanged(int mode) {
  switch (mode) {
    case Telvox::MobileDuoline:
      controls_.setControlProperty(Id::mainWindowModeIndicator, L"tooltip", L"MODEINDICATOR_MKQ");
      controls_.setControlState(Id::mainWindowModeIndicator, 3);
      break;
    case Telvox::Pbx:
      // Uses the last connection status received, so entering this mode needs no new event from
      // the phone.
      controls_.setControlProperty(Id::mainWindowModeIndicator, L"tooltip",
                                   pbxConnected_ ? L"MODEINDICATOR_PBX_ON" : L"MODEINDICATOR_PBX_OFF");
      controls_.setControlState(Id::mainWindowModeIndicator, pbxConnected_ ? 1 : 2);
      break;
    case Telvox::VoipMobileIdentity:
    case Telvox::VoipFixedIdentity:
      // These two modes build the finished tooltip text because it contains a label from the host;
      // the others pass a text name.
      controls_.setControlProperty(
          Id::mainWindowModeIndicator, L"tooltip",
          VRQ::formatString(MainWindowText::text(mode == Telvox::VoipMobileIdentity ? L"MODEINDICATOR_VOIP_MOBILE"
                                                                                    : L"MODEINDICATOR_VOIP_FIXED"),
                            mode == Telvox::VoipMobileIdentity ? host_.mobileModeLabel() : host_.fixedModeLabel()));
      controls_.setControlState(Id::mainWindowModeIndicator, 0);
      break;
    default:
      controls_.collapseControl(Id::mainWindowModeIndicator, true);
      return;
  }
  controls_.collapseControl(Id::mainWindowModeIndicator, false);
}

void MainWindowFeatures::onPBXPhoneConnectedStatus(bool connected) {
  // Remembered for the next mode change or full pass, which draws the indicator from this value.
  pbxConnected_ = connected;
  controls_.setControlProperty(Id::mainWindowModeIndicator, L"tooltip",
                               connected ? L"MODEINDICATOR_PBX_ON" : L"MODEINDICATOR_PBX_OFF");
  controls_.setControlState(Id::mainWindowModeIndicator, connected ? 1 : 2);
}

void MainWindowFeatures::onTR87StateChanged(int state) {
  // Only state 2 counts as connected. In other modes the event is dropped and the remembered
  // status stays as it was.
  if (services_.telvoxModes->getTelvoxMode() == Telvox::Pbx) onPBXPhoneConnectedStatus(state == 2);
}

void MainWindowFeatures::onTR87Failed() {
  if (services_.telvoxModes->getTelvoxMode() == Telvox::Pbx) onPBXPhoneConnectedStatus(false);
}

void MainWindowFeatures::onASUStateChanged(int state) {
  struct Look {
    const wchar_t* tooltip;
    int buttonState;
    const wchar_t* caption;
  };
  // The row number is the state number, so the order matters, and a new row also needs the upper
  // bound in the lookup below raised.
  static const Look looks[] = {
      {L"ASU_SOFTWAREUPDATE", 0, nullptr},
      {L"ASU_CHECKING", 2, L"ASU_CHECKING_CAPTION"},
      {L"ASU_CHECKING", 2, L"ASU_CHECKING_CAPTION"},
      {L"ASU_CHECKFAILED", 3, L"ASU_CHECKFAILED_CAPTION"},
      {L"ASU_UPDATESAVAILABLE", 1, L"ASU_UPDATESAVAILABLE_CAPTION"},
      {L"ASU_UPTODATE", 0, L"ASU_UPTODATE_CAPTION"},
      {L"ASU_DOWNLOADING", 2, L"ASU_DOWNLOADING_CAPTION"},
      {L"ASU_DOWNLOADFAILED", 3, L"ASU_DOWNLOADFAILED_CAPTION"},
      {L"ASU_DOWNLOADSUCCESS", 1, L"ASU_DOWNLOADSUCCESS_CAPTION"},
      {L"ASU_NODISKSPACE", 3, L"ASU_NODISKSPACE_CAPTION"},
  };
  // State 4 picks the updates-available row with button state 1. Anything outside 1 to 9, such as
  // 12, falls back to row 0, whose missing caption selects the plain menu text.
  const Look& look = looks[state >= 1 && state <= 9 ? state : 0];
  controls_.setControlProperty(Id::mainWindowASU, L"tooltip", look.tooltip);
  controls_.setControlState(Id::mainWindowASU, look.buttonState);
  host_.setMenuText(kSoftwareUpdateItem,
                    look.caption ? VRQ::formatString(MainWindowText::text(L"MAINWINDOW_MENU_SOFTWAREUPDATE2"),
                                                     MainWindowText::text(look.caption))
                                 : MainWindowText::text(L"MAINWINDOW_MENU_SOFTWAREUPDATE"));
}

void MainWindowFeatures::onMSOfficePrefsChanged() {
  host_.updateMSOfficeSettings();
  // The directory is offered only while Outlook does not manage the address book. directory_
  // remembers that it is on show.
  if (!host_.outlookIsManagingPAB()) {
    controls_.showMenuItem(Menu::View, Id::mainWindowDirectory, true);
    controls_.showControl(Id::mainWindowDirectory, true);
    directory_ = true;
    return;
  }
  // The closing and opening of views below happens only on the change from shown to hidden, so
  // later preference changes do not disturb the user's views.
  if (!directory_) return;
  directory_ = false;
  controls_.showMenuItem(Menu::View, Id::mainWindowDirectory, false);
  controls_.showControl(Id::mainWindowDirectory, false);
  for (int view : {5912, 6014, 6001, 5877}) host_.closeView(view);
  // Puts another view in place of the closed directory views: a presence list if old presence is
  // in use, otherwise view 6028 if calls are enabled, otherwise none.
  if (host_.haveOldPresence()) {
    host_.openView(services_.ini->getAllowMultiPresence() ? 6088 : 6079);
  } else if (host_.enabledFeatures() & VRQ::Data::ServicePackage::Calls) {
    host_.openView(6028);
  }
}

void MainWindowFeatures::onVideoConfigurationChanged(int type) {
  // Types 1 and 2 map to button states 2 and 1, in swapped order. A type outside 0 to 2 leaves the
  // button unchanged.
  static const int states[] = {0, 2, 1};
  if (type >= 0 && type <= 2) controls_.setControlState(Id::mainWindowVideoReceive, states[type]);
}

void MainWindowFeatures::onBlockCallIDChanged(bool active) {
  controls_.setControlState(Id::mainWindowBlockCallID, active ? 1 : 0);
}

void MainWindowFeatures::onVoiceMailEnabled(bool enabled) { controls_.enableControl(Id::mainWindowVoiceMail, enabled); }

void MainWindowFeatures::onVideoReceive() {
  // Further clicks while one is waiting are ignored and do not extend the wait.
  if (videoClickTimer_) return;
  if (!recursiveQueue_) {
    host_.onVideoReceive();
    return;
  }
  // The delay is in microseconds and runs 50 ms past the double-click time: 500 ms gives (500 +
  // 50) * 1000 = 550000. The margin lets the second click of a slow double click arrive first.
  videoClickTimer_ = scheduler_.schedule(bindToLife(life_, this, &MainWindowFeatures::onVideoReceiveImpl),
                                         recursiveQueue_, ACE_Time_Value(0, (GetDoubleClickTime() + 50) * 1000));
}

void MainWindowFeatures::onVideoReceiveImpl() {
  // Cleared before the host is called, so that a click arriving during that call can start a new
  // wait.
  videoClickTimer_ = nullptr;
  host_.onVideoReceive();
}

void MainWindowFeatures::onVideoCheck() {
  // The first click of the pair has already started the timer; cancelling it keeps the
  // single-click action from following the check.
  if (videoClickTimer_) scheduler_.cancel(videoClickTimer_);
  videoClickTimer_ = nullptr;
  host_.onVideoCheck();
}

}  // namespace UI
}  // namespace VRQ
