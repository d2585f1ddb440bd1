#pragma once
// Which of the quick-start panel's feature buttons the user may use: the
// calls, chat, messaging, file and sharing buttons follow the enabled
// features, the routes link the features and the Telvox mode, and one
// buddy-list button the presence switches and the service package; the
// directory follows Outlook's hold on the address book.

#include <windows.h>

#include <cstdint>

namespace VRQ {
namespace UI {

class IMainWindowControls;

class QuickStartPanelState {
 public:
  enum : UINT {
    kMakeACallButton = 5722,
    kMakeACallContainer = 5723,
    kInstantMessagingButton = 5724,
    kInstantMessagingContainer = 5725,
    kDirectoryButton = 5726,
    kDirectoryContainer = 5727,
    kCallLogsButton = 5728,
    kCallLogsContainer = 5729,
    kFriendsOnlineButton = 5730,
    kFriendsOnlineContainer = 5731,
    kNetworkPresenceButton = 5732,
    kNetworkPresenceContainer = 5733,
    kFavoritesButton = 5734,
    kFavoritesContainer = 5735,
    kFavoritesPresenceButton = 5736,
    kFavoritesPresenceContainer = 5737,
    kPreferencesButton = 5738,
    kPreferencesContainer = 5739,
    kSendFileButton = 5740,
    kSendFileContainer = 5741,
    kSharingButton = 5742,
    kSharingContainer = 5743,
    kChatButton = 5744,
    kChatContainer = 5745,
    kRoutesContainer = 5746,
    kPortivoContainer = 5747,
    kPortivoLink = 5748,
    kBigPortivoLink = 5749,
    kRoutesLink = 5750,
  };

  struct Inputs {
    std::uint32_t features = 0;
    int telvoxMode = 0;
    bool xcap = false;             // the contact lists come from the XCAP server
    bool networkPresence = false;  // the presence of each device of a contact
    bool oldPresence = false;      // the service package's old presence
  };

  explicit QuickStartPanelState(IMainWindowControls& controls) : controls_(controls) {}

  void onEnabledFeaturesChanged(const Inputs& in);
  void onMSOfficePrefsChanged(bool outlookIsManagingPAB);

 private:
  void showPair(UINT button, UINT container, bool show);

  IMainWindowControls& controls_;
};

}  // namespace UI
}  // namespace VRQ
