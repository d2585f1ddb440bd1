#pragma once
// The feature commands of the quick-start panel, which the main window's
// menus and buttons run too: each opens the feature's window through the
// view manager, after the connection check where the feature needs one.
// UI thread only.

#include <string>

#include "Skin/ControlIds.h"

namespace VRQ {
namespace Data {
class PreferencesManager;
class ProvisioningManager;
}  // namespace Data
namespace Controller {

// What the commands ask of the view manager and the boxes. Texts are
// string-table keys.
class IQuickStartViews {
 public:
  virtual ~IQuickStartViews();
  // The view id the view is registered under (a new one for the kinds that
  // open many times); 0 when nothing was made.
  virtual unsigned long createView(unsigned long viewId, void* controllerData, bool dock) = 0;
  virtual void showView(unsigned long viewId, int showState) = 0;
  virtual void tellView(unsigned long viewId, void* what) = 0;
  virtual void showMakeCallDialog(int kind) = 0;
  virtual bool canOpenMoreSmsWindows() = 0;
  // Types and icons as the message box numbers them.
  virtual void showMessageBox(const std::wstring& textKey, const std::wstring& titleKey, int type, int icon) = 0;
  // False, after the not-connected box, while the user is signed out.
  virtual bool verifyConnection() = 0;
};

class QuickStartController {
 public:
  using Id = Skin::ControlId;
  enum {
    favoritesWindowID = 6096,
    favoritesPresenceWindowID = 6097,
  };

  // The SMS command reads the sender numbers of `prefs`; the chat commands
  // the privacy flag of the service package `provisioning` holds.
  QuickStartController(IQuickStartViews& views, VRQ::Data::PreferencesManager& prefs,
                       VRQ::Data::ProvisioningManager& provisioning)
      : views_(views), prefs_(prefs), provisioning_(provisioning), openState_(0) {}
  virtual ~QuickStartController();

  virtual void viewAttached();
  virtual void viewDetached();
  virtual void onMakeACallCommand();
  virtual void onInstantMessengingCommand();
  virtual void onSmsMessengingCommand();
  virtual void onDirectoryCommand();
  // `data` goes on to the call-logs window when not null.
  virtual void onCallLogsCommand(void* data);
  virtual void onFriendsOnlineCommand();
  virtual void onNetworkPresenceCommand();
  virtual void onFavoritesCommand();
  virtual void onFavoritesPresenceCommand();
  virtual void onPreferencesCommand();
  virtual void onSendFileCommand();
  virtual void onSharingCommand();
  virtual void onChatCommand();
  virtual void onChatViewCommand();

 protected:
  IQuickStartViews& views() { return views_; }
  // Creates the view (or reuses the open one) docked, then brings it in front.
  void openView(unsigned long viewId);
  // While one lives, the views the commands open come by themselves (the
  // service package arrived), not at the person's asking: a window the
  // person opened meanwhile stays in front with the keyboard.
  class OpenedUnasked {
   public:
    explicit OpenedUnasked(QuickStartController& controller);
    ~OpenedUnasked();
    OpenedUnasked(const OpenedUnasked&) = delete;
    OpenedUnasked& operator=(const OpenedUnasked&) = delete;

   private:
    QuickStartController& controller_;
    int before_;
  };

 private:
  // False, after its box, when the user is anonymous.
  bool chatAllowed();

  IQuickStartViews& views_;
  VRQ::Data::PreferencesManager& prefs_;
  VRQ::Data::ProvisioningManager& provisioning_;
  // The show state openView shows its view in.
  int openState_;
};

}  // namespace Controller
}  // namespace VRQ
