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
  showPair(Id::quickStartMakeACallButton, Id::quickStartMakeACallContainer,
           (f & VRQ::Data::ServicePackage::Calls) != 0);
  showPair(Id::quickStartCallLogsButton, Id::quickStartCallLogsContainer, (f & VRQ::Data::ServicePackage::Calls) != 0);
  showPair(Id::quickStartChatButton, Id::quickStartChatContainer, (f & VRQ::Data::ServicePackage::Chat) != 0);
  showPair(Id::quickStartInstantMessagingButton, Id::quickStartInstantMessagingContainer,
           (f & VRQ::Data::ServicePackage::InstantMessaging) != 0);
  showPair(Id::quickStartSendFileButton, Id::quickStartSendFileContainer,
           (f & VRQ::Data::ServicePackage::SendFile) != 0);
  showPair(Id::quickStartSharingButton, Id::quickStartSharingContainer, (f & VRQ::Data::ServicePackage::Sharing) != 0);
  controls_.showControl(Id::quickStartRoutesContainer,
                        (f & VRQ::Data::ServicePackage::Routes) != 0 && in.telvoxMode != 3);

  const bool networkBit = (f & VRQ::Data::ServicePackage::NetworkPresence) != 0;
  // The containers first, then the buttons with their containers; the two
  // passes together leave at most one buddy-list button visible.
  if (in.xcap) {
    controls_.showControl(Id::quickStartNetworkPresenceContainer, false);
    controls_.showControl(Id::quickStartFriendsOnlineContainer, false);
    controls_.showControl(Id::quickStartFavoritesPresenceContainer, in.networkPresence);
    controls_.showControl(Id::quickStartFavoritesContainer, !in.networkPresence);
  } else {
    controls_.showControl(Id::quickStartNetworkPresenceContainer, networkBit);
    controls_.showControl(Id::quickStartFriendsOnlineContainer, !networkBit);
    controls_.showControl(Id::quickStartFavoritesContainer, false);
    controls_.showControl(Id::quickStartFavoritesPresenceContainer, false);
  }
  if (in.xcap) {
    showPair(Id::quickStartFriendsOnlineButton, Id::quickStartFriendsOnlineContainer, false);
    showPair(Id::quickStartNetworkPresenceButton, Id::quickStartNetworkPresenceContainer, false);
    showPair(Id::quickStartFavoritesButton, Id::quickStartFavoritesContainer, !in.networkPresence);
    showPair(Id::quickStartFavoritesPresenceButton, Id::quickStartFavoritesPresenceContainer, in.networkPresence);
  } else if (in.oldPresence) {
    if (networkBit) {
      showPair(Id::quickStartNetworkPresenceButton, Id::quickStartNetworkPresenceContainer, true);
    } else {
      showPair(Id::quickStartFriendsOnlineButton, Id::quickStartFriendsOnlineContainer, true);
    }
  } else {
    for (UINT pair : {Id::quickStartNetworkPresenceButton, Id::quickStartFriendsOnlineButton,
                      Id::quickStartFavoritesButton, Id::quickStartFavoritesPresenceButton})
      showPair(pair, pair + 1, false);
  }
}

void QuickStartPanelState::onMSOfficePrefsChanged(bool outlookIsManagingPAB) {
  controls_.collapseControl(Id::quickStartDirectoryContainer, outlookIsManagingPAB);
}

}  // namespace UI
}  // namespace VRQ
