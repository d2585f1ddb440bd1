#pragma once
// The controller of the call-pickup window: passes the pickup manager's
// group and ad-hoc reports on to the window, hands the window's directed and
// targeted requests to the manager, answers which kinds of pickup the
// service package allows, and closes the window. A request the service
// never answers is given up after the pickup list's time-out, so that the
// manager takes the next one.

#include <functional>
#include <string>
#include <vector>

#include "Controller/Context/ClientData.h"
#include "Controller/Forward.h"
#include "Misc/HandlerList.h"
#include "Misc/Liveness.h"
#include "Misc/TimerScheduler.h"
#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/CallPickupManager.h"

namespace VRQ {
namespace Controller {

class CallPickupController : public IController,
                             public Data::CallPickupManager::AdHocPickupCallEventListener,
                             public Data::CallPickupManager::GroupCallPickupEventListener {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::callPickupWindowID;

  class IGroupPickupInfoUpdatedHandler {
   public:
    virtual ~IGroupPickupInfoUpdatedHandler() = default;
    virtual void handleGroupPickupInfoUpdated() = 0;
  };
  class IAdHocPickupInfoUpdatedHandler {
   public:
    virtual ~IAdHocPickupInfoUpdatedHandler() = default;
    virtual void handleDirectedPickupCallInfoUpdated(const std::vector<Data::CallPickupEntry>& entries,
                                                     const std::wstring& group) = 0;
    virtual void handleTargetedPickupCallInfoUpdated(const std::vector<Data::CallPickupEntry>& entries,
                                                     const std::wstring& contact) = 0;
  };

  explicit CallPickupController(const ClientData& data, ParkPickupServices* services = nullptr);
  ~CallPickupController() override;

  // The window that has just attached fills its list at once.
  void viewAttached() override { onGroupCallPickupInfoUpdated(); }
  void viewDetached() override {}
  // Destroys the window and this controller.
  void close();

  void onDirectedPickupCommand(const std::wstring& group);
  void onTargetPickupCommand(const std::wstring& target);
  // Read afresh at each call: the package may change while the window is open.
  bool groupCallPickupAllowed() const;
  bool directedCallPickupAllowed() const;
  bool targetedCallPickupAllowed() const;

  void onAdHocCallPickupInfoAvailable(const std::vector<Data::CallPickupEntry>& entries, const std::wstring& target,
                                      bool directed) override;
  void onAdHocCallPickupFailure(int code, bool directed, const std::wstring& reason) override;
  void onGroupCallPickupInfoUpdated() override;

  ParkPickupServices& services() const { return *services_; }

  HandlerList<IAdHocPickupInfoUpdatedHandler> adHocHandlers_;
  HandlerList<IGroupPickupInfoUpdatedHandler> groupHandlers_;

 private:
  // Hands the request to the manager and, when it went out, waits for its
  // answer.
  void send(const std::function<void()>& request);
  void onRequestTimeout();
  void stopWaiting();

  ClientData data_;
  ParkPickupServices* services_;
  TimerScheduler scheduler_;
  Timer* requestTimer_ = nullptr;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
