#pragma once
// The controller of the directory dock: owns the directory controller of
// the dock's view, passes its selection reports on to the dock's buttons,
// runs the buttons' commands and tells the dock of changes of the server's
// presence lists.

#include <map>
#include <string>
#include <vector>

#include "Controller/Context/ListsChangeHandler.h"
#include "Controller/Directory/DirectoryController.h"
#include "Misc/HandlerList.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/Directory.h"
#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
class CommandNode;
namespace Controller {

class DirectoryDockController : public IController,
                                public DirectoryController::IDirConEventHandler,
                                public VRQ::Data::EnabledFeaturesHelper,
                                public ListsChangeHandler {
 public:
  class IDirectoryDockUpdateHandler {
   public:
    virtual ~IDirectoryDockUpdateHandler() = default;
    virtual void onDeleteContactEnabled(bool enabled) = 0;
    virtual void onEditContactEnabled(bool enabled) = 0;
    virtual void onActivateContactEnabled(bool enabled) = 0;
    virtual void onSendEmailEnabled(bool enabled) = 0;
  };
  class IXCAPUpdate {
   public:
    virtual ~IXCAPUpdate() = default;
    virtual void onXCAPUpdate() = 0;
  };

  // What the dock shows of the list buttons.
  struct ListButtons {
    bool refreshShown = false;
    bool refreshEnabled = true;
    bool contactRequestShown = false;
  };

  DirectoryDockController(const ClientData& data, BuddyListServices& services);
  ~DirectoryDockController() override;
  DirectoryDockController(const DirectoryDockController&) = delete;
  DirectoryDockController& operator=(const DirectoryDockController&) = delete;

  void viewAttached() override;
  void viewDetached() override;

  DirectoryController* getDirectoryController() { return &directoryController_; }

  void addContact();
  void editContacts();
  void deleteContacts();
  void activateContacts();
  void sendEmail();
  void editGroups();
  void importContacts();

  // The "KRV" item, then one item per registered IM plug-in (keys ascending).
  void getAddContactMenuItems(VRQ::CommandNode& root);
  void getAddContactMenuItems(VRQ::CommandNode& root, const std::map<std::wstring, std::wstring>& plugins);

  void addIXCAPUpdateHandler(IXCAPUpdate* handler) { xcapUpdateHandlers_.add(handler); }
  void removeIXCAPUpdateHandler(IXCAPUpdate* handler) { xcapUpdateHandlers_.remove(handler); }

  // With presence lists, true while a request waits for an answer (its
  // postponed mark reads "false", in any case).
  static bool displayContactRequestButton(bool usePresenceLists,
                                          const std::vector<VRQ::Net::XCAPTypes::ListEntry>& pending);
  static bool displayContactRequestButton();
  // The list buttons after a change of the enabled features (refresh shown
  // and contact request shown) and after a change of the lists (refresh
  // enabled, contact request shown); `listState` is the directory's.
  static ListButtons listButtonsForFeatures(bool usePresenceLists, std::uint32_t features, bool requestWaiting);
  static ListButtons listButtonsForLists(int listState, bool requestWaiting, ListButtons current);

  // IDirConEventHandler
  void onDeleteContactEnabled(bool enabled) override;
  void onEditContactEnabled(bool enabled) override;
  void onActivateContactEnabled(bool enabled) override;
  void onSendEmailEnabled(bool enabled) override;

  // ListsChangeHandler: every change, an error too, is told.
  void onListsChanged(int list) override;

  DirectoryController directoryController_;
  HandlerList<IDirectoryDockUpdateHandler> dockUpdateHandlers_;

 private:
  ClientData data_;
  BuddyListServices& services_;
  HandlerList<IXCAPUpdate> xcapUpdateHandlers_;
};

}  // namespace Controller
}  // namespace VRQ
