#pragma once
// Which of the quick-start panel's feature buttons the user may use: the
// calls, chat, messaging, file and sharing buttons follow the enabled
// features, the routes link the features and the Telvox mode, and one
// buddy-list button the presence switches and the service package; the
// directory follows Outlook's hold on the address book.

#include <windows.h>

#include <cstdint>

#include "Skin/ControlIds.h"

namespace VRQ {
namespace UI {

class IMainWindowControls;

class QuickStartPanelState {
 public:
  using Id = Skin::ControlId;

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
