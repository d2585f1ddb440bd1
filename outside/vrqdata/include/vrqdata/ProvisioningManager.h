#pragma once
// What the service provisions for the account: the service package, the
// features the client may offer, the QoS marking, click-to-call results.
// The network library feeds it; listeners hear of each change.

#include <cstdint>
#include <memory>
#include <mutex>

#include "Misc/HandlerList.h"
#include "vrqdata/ProvisioningHandlers.h"
#include "vrqdata/ServicePackage.h"
#include "vrqnetwork/PresenceListeners.h"

namespace VRQ {
class IAuthenticator;
namespace Net {
struct ProxyInfo;
}
namespace Data {

// The data library's view of the network library's service package.
ServicePackage toDataServicePackage(const VRQ::Net::ServicePackage& package);

// The network library's service-package listener: each package becomes the
// current one, the service's location list the active domain's cached one.
class ProvisioningManager : public VRQ::Net::ServicePackages::IServicePackageListener {
 public:
  static ProvisioningManager& instance();

  ProvisioningManager();
  ~ProvisioningManager() override;
  ProvisioningManager(const ProvisioningManager&) = delete;
  ProvisioningManager& operator=(const ProvisioningManager&) = delete;

  // Null until a package was received since sign-in.
  std::shared_ptr<const ServicePackage> getServicePackage() const;
  // From the network side; tells the service-package listeners.
  void setServicePackage(std::shared_ptr<const ServicePackage> package);
  // The registration record of the current sign-in, for the requests the
  // provisioning makes for the account (a copy; its secrets stay masked).
  void setProxy(const VRQ::Net::ProxyInfo& proxy);
  // False, and `out` untouched, before the first setProxy.
  bool getProxy(VRQ::Net::ProxyInfo& out) const;

  // IServicePackageListener, from the network library.
  void onServicePackageReceived(const std::shared_ptr<const VRQ::Net::ServicePackage>& package) override;
  void onContactListReceived(const std::vector<VRQ::Net::XCAPTypes::ListEntry>& contacts) override;
  void onLocationListReceived(const VRQ::Net::Opi::LocationInfo& locations) override;

  // Forgets the package (sign-out).
  void reset();
  bool getHaveOldPresence() const;

  // What the client ini allows, applied to the package's features.
  void allowIM(bool allow);
  void allowCollab(bool allow);
  void allowChat(bool allow);
  // The package's feature word less what the client ini forbids.
  std::uint32_t getAllowedFeatures() const;

  // The voice service the user chose (the user preferences' voice switch);
  // `fromService`: the change came from the service, not the user.
  void updateVoice(bool voice, bool fromService);
  bool isVoiceEnabled() const;

  // The authenticator of the HTTPS requests made for the account.
  void setAuthenticator(IAuthenticator* authenticator);
  IAuthenticator* getAuthenticator() const;

  // The DSCP value media are marked with; tells the QoS listeners on change.
  void setQosValue(int dscp);
  int getQosValue() const;
  // From the network side: a click-to-call request failed.
  void onClickToCallFailure(const ClickToCallFailure& failure);
  void onMeetMeInfoUpdated();
  // The meet-me service of the current package: its conference numbers and
  // the bridge's access code; empty without a package or a meet-me service.
  std::wstring getConferenceNumbers() const;
  std::wstring getBridgeNumbers() const;
  // Asks the service to have the paired desk phone call `target` (the
  // click-to-call of Telvox mode 1); failures come as click-to-call results.
  void callOnPairedPhone(const std::wstring& target, int scheme);

  HandlerList<IServicePackageUpdateHandler> servicePackageUpdateHandlers_;
  HandlerList<ILocationListHandler> locationListHandlers_;
  HandlerList<IMeetMeInfoHandler> meetMeInfoHandlers_;
  HandlerList<IClickToCallResultHandler> clickToCallResultHandlers_;
  HandlerList<IQosChangedHandler> qosChangedHandlers_;

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<const ServicePackage> package_;
  std::unique_ptr<VRQ::Net::ProxyInfo> proxy_;
  IAuthenticator* authenticator_ = nullptr;
  bool imAllowed_ = true;
  bool collabAllowed_ = true;
  bool chatAllowed_ = true;
  int qos_ = 0;
  bool voice_ = true;
};

}  // namespace Data
}  // namespace VRQ
