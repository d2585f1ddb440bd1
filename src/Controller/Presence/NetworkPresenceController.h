#pragma once
// The controller of the network-presence pane: the buddy list's, with the
// user's own presence per device for the pane's self panel, where that
// panel's folding is kept, and where each contact row's folding is kept.

#include "Controller/Contacts/FriendsOnlineController.h"
#include "Skin/ControlIds.h"
#include "vrqdata/UserStatusManager.h"

namespace VRQ {
namespace Data {
class SimpleMultiPresenceInfo;
}
namespace Controller {

class NetworkPresenceController : public FriendsOnlineController,
                                  public VRQ::Data::UserStatusManager::IDataPresenceChangeHandler,
                                  public VRQ::Data::UserStatusManager::ISelfMultiPresenceHandler {
 public:
  using Id = Skin::ControlId;

  // A window showing the user's own presence.
  class ISelfPresenceHandler {
   public:
    virtual ~ISelfPresenceHandler() = default;
    virtual void onSelfPresenceChanged() = 0;
  };

  // A window that follows the server-stored lists.
  class IXCAPUpdate {
   public:
    virtual ~IXCAPUpdate() = default;
    virtual void onXCAPUpdate() = 0;
  };

  NetworkPresenceController(const ClientData& data, BuddyListServices& services);
  ~NetworkPresenceController() override;

  void close() override;
  // Nothing here; the favorites-with-presence pane keeps its windows there.
  virtual void addIXCAPUpdateHandler(IXCAPUpdate* handler);
  virtual void removeIXCAPUpdateHandler(IXCAPUpdate* handler);

  // The user's presence per device; valid until the next change.
  virtual const VRQ::Data::SimpleMultiPresenceInfo& getSelfMultiPresence();
  bool getSelfPresenceCollapsed();
  void setSelfPresenceCollapsed(bool collapsed);
  void storeFriendCollapseState(const std::wstring& nickname, bool collapsed);

  // ---- UserStatusManager::IDataPresenceChangeHandler ----
  void onUpdatePresence(const VRQ::Net::PresenceStatusInfo& status) override;
  void onStatusAdded(const std::wstring& statusAdd, const std::wstring& statusRemove) override;
  void onStatusRemoved(const std::wstring& statusRemove) override;
  // The service's reports of the user's other devices change the panel too.
  void onSelfMultiPresenceChanged() override;

  HandlerList<ISelfPresenceHandler> selfPresenceHandlers_;

 protected:
  // For the favorites-with-presence pane, which closes its own view.
  void closeView(unsigned long viewId);
};

}  // namespace Controller
}  // namespace VRQ
