#pragma once
// The user's preferred identity among the addresses the service lets the
// account present (its associated URIs): the form shown for it, the choice
// stored from the identity dialog, and a new list from the service checked
// against the stored choice.

#include <string>
#include <vector>

#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Data {
class PreferencesManager;
}
}  // namespace VRQ

namespace VRQ {
namespace Controller {

class IdentityDialogController : public IController {
 public:
  static constexpr unsigned long kViewId = 5323;
  // What the dialog ends with.
  enum Result { Confirmed = 0, Closed = 1 };

  void viewAttached() override;
  void viewDetached() override;

  // The stored identity without its angle brackets; with none stored, the
  // user's own SIP address with its scheme.
  static std::wstring getPreferredIdentityForDisplay();
  // The associated URIs without their angle brackets, in their order.
  static std::vector<std::wstring> getAssociatedUrisForDisplay();
  // The list the service sent: stored; with no identity stored yet, the
  // last URI holding the user's address becomes it; a stored identity the
  // list no longer holds is kept and the user is told (once the current
  // work is done) to choose another. `prefs`: the profile's preferences
  // (the program's one manager when null).
  static void onAssociatedUrisReceived(const std::vector<std::wstring>& uris, Data::PreferencesManager* prefs = nullptr);

  // The row chosen in the dialog: the associated URI shown as that text,
  // else the first one holding it, becomes the preferred identity.
  void onOKButtonClicked(const std::wstring& preferredIdentityForDisplay);
  // The choice is stored at once, whatever the preferences window does.
  void close();
};

}  // namespace Controller
}  // namespace VRQ
