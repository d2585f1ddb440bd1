#pragma once
// The controller of the parked-calls window: the parked calls session
// routing hands over, each under an id of its own, and the window's actions
// on them. It also lets go of the parked calls of a user no longer watched.

#include <cstdint>
#include <map>
#include <string>

#include "Controller/Forward.h"
#include "Controller/SessionRouting/SessionListenersManager.h"
#include "Misc/HandlerList.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/EnabledFeaturesHelper.h"
#include "vrqdata/WatchedUsersManager.h"
#include "vrqnetwork/CallListeners.h"

namespace VRQ {
namespace Controller {

class ParkDetails;

class ParkListController : public IController,
                           public IParkList,
                           public Data::IWatchedUserEventListener,
                           public Data::EnabledFeaturesHelper {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::parkListWindowID;
  static constexpr unsigned long kTransferDialogId = 5809;
  // The transfer dialog's endings that act.
  enum TransferResult { DirectTransfer = 4, AnnounceCaller = 5, TransferToVoiceMail = 6 };

  class IParkListHandler {
   public:
    virtual ~IParkListHandler() = default;
    virtual void onNewParkedCall(const Net::RemotePartyInfo& party, std::uint32_t id) = 0;
    // The entry is gone: retrieved, hung up or otherwise ended.
    virtual void onRetrievedParkedCall(std::uint32_t id) = 0;
    virtual void onParkedCallSelected(std::uint32_t id) = 0;
  };

  // Null: the default services.
  explicit ParkListController(ParkPickupServices* services = nullptr);
  ~ParkListController() override;
  ParkListController(const ParkListController&) = delete;
  ParkListController& operator=(const ParkListController&) = delete;

  void viewAttached() override {}
  void viewDetached() override {}
  void onWatchedUserRemoved(const std::wstring& user) override;
  void onWatchedUserAdded(const std::wstring&) override {}

  void addHandler(IParkListHandler* handler) { handlers_.add(handler); }
  void addEntry(Net::CallHandler* call, const Net::INewCallListener::CallDetails& details) override;
  void removeEntry(ParkDetails* record);
  // 0 when the record is not listed.
  std::uint32_t getID(const ParkDetails* record) const;
  std::size_t getParkedCallCount() const { return entries_.size(); }
  std::wstring getUsername() const;
  // The caller's name as the list shows it: nickname, display name, user name.
  std::wstring callerName(const Net::RemotePartyInfo& party) const;
  bool isRemotePartyParked(Net::RemotePartyInfo party) const override;
  void findAndSelectParkedCall(Net::RemotePartyInfo party) override;

  void retrieveCall(std::uint32_t id);
  void hangupCall(std::uint32_t id);
  void transferCall(std::uint32_t id);
  void sendIM(std::uint32_t id);
  void sendFile(std::uint32_t id);
  void share(std::uint32_t id);

 private:
  ParkPickupServices& services() const { return *services_; }
  // The listed record, null when none; `needHandle` also asks for its call.
  ParkDetails* find(std::uint32_t id, bool needHandle) const;
  std::uint32_t findParty(const Net::RemotePartyInfo& party) const;

  HandlerList<IParkListHandler> handlers_;
  std::map<std::uint32_t, ParkDetails*> entries_;
  std::uint32_t lastId_ = 0;
  ParkPickupServices* services_;
};

}  // namespace Controller
}  // namespace VRQ
