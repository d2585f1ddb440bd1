#include "UI/MainWindow/QuickStartPanelState.h"

#include "UI/MainWindow/MainWindowControls.h"
#include "vrqdata/ServicePackage.h"

namespace VRQ {
namespace UI {

void QuickStartPanelState::showPair(UINT button, UINT container, bool show) {
  controls_.showControl(button, show);
  controls_.showControl(container, show);
}

void QuickStartPanelState::onEnabledFeaturesChanged(const Inputs& in) {
  const std::uint32_t f = in.features;
  showPair(kMakeACallButton, kMakeACallContainer, (f & VRQ::Data::ServicePackage::Calls) != 0);
  showPair(kCallLogsButton, kCallLogsContainer, (f & VRQ::Data::ServicePackage::Calls) != 0);
  showPair(kChatButton, kChatContainer, (f & VRQ::Data::ServicePackage::Chat) != 0);
  showPair(kInstantMessagingButton, kInstantMessagingContainer, (f & VRQ::Data::ServicePackage::InstantMessaging) != 0);
  showPair(kSendFileButton, kSendFileContainer, (f & VRQ::Data::ServicePackage::SendFile) != 0);
  showPair(kSharingButton, kSharingContainer, (f & VRQ::Data::ServicePackage::Sharing) != 0);
  controls_.showControl(kRoutesContainer, (f & VRQ::Data::ServicePackage::Routes) != 0 && in.telvoxMode != 3);

  const bool networkBit = (f & VRQ::Data::ServicePackage::NetworkPresence) != 0;
  // The containers first, then the buttons with their containers; the two
  // passes together leave at most one buddy-list button visible.
  if (in.xcap) {
    controls_.showControl(kNetworkPresenceContainer, false);
    controls_.showControl(kFriendsOnlineContainer, false);
    controls_.showControl(kFavoritesPresenceContainer, in.networkPresence);
    controls_.showControl(kFavoritesContainer, !in.networkPresence);
  } else {
    controls_.showControl(kNetworkPresenceContainer, networkBit);
    controls_.showControl(kFriendsOnlineContainer, !networkBit);
    controls_.showControl(kFavoritesContainer, false);
    controls_.showControl(kFavoritesPresenceContainer, false);
  }
  if (in.xcap) {
    showPair(kFriendsOnlineButton, kFriendsOnlineContainer, false);
    showPair(kNetworkPresenceButton, kNetworkPresenceContainer, false);
    showPair(kFavoritesButton, kFavoritesContainer, !in.networkPresence);
    showPair(kFavoritesPresenceButton, kFavoritesPresenceContainer, in.networkPresence);
  } else if (in.oldPresence) {
    if (networkBit) {
      showPair(kNetworkPresenceButton, kNetworkPresenceContainer, true);
    } else {
      showPair(kFriendsOnlineButton, kFriendsOnlineContainer, true);
    }
  } else {
    for (UINT pair : {kNetworkPresenceButton, kFriendsOnlineButton, kFavoritesButton, kFavoritesPresenceButton})
      showPair(pair, pair + 1, false);
  }
}

void QuickStartPanelState::onMSOfficePrefsChanged(bool outlookIsManagingPAB) {
  controls_.collapseControl(kDirectoryContainer, outlookIsManagingPAB);
}

}  // namespace UI
}  // namespace VRQ
