#pragma once
// A base for client objects that follow the enabled features: the service
// package's features less what the client ini forbids. It hears of new
// service packages, tells its own listeners when the feature word changed,
// then calls its onServicePackageUpdated hook.

#include <cstdint>
#include <memory>

#include "Misc/HandlerList.h"
#include "vrqdata/PrefsHandlers.h"
#include "vrqdata/ProvisioningHandlers.h"

namespace VRQ {
namespace Data {

class EnabledFeaturesHelper : public IServicePackageUpdateHandler,
                              public IMeetMeInfoHandler,
                              public Prefs::IPresencePrefsHandler {
 public:
  class IEnabledFeaturesChangedListener {
   public:
    virtual ~IEnabledFeaturesChangedListener() = default;
    virtual void onEnabledFeaturesChanged() = 0;
  };

  EnabledFeaturesHelper();
  ~EnabledFeaturesHelper() override;
  EnabledFeaturesHelper(const EnabledFeaturesHelper&) = delete;
  EnabledFeaturesHelper& operator=(const EnabledFeaturesHelper&) = delete;

  std::uint32_t getEnabledFeatures() const;
  void addEnabledFeaturesListener(IEnabledFeaturesChangedListener* listener);
  void removeEnabledFeaturesListener(IEnabledFeaturesChangedListener* listener);
  // The owner's own reasons for its listeners to read the features again.
  void notifyEnabledFeaturesChanged();

  void onPresencePrefsChanged() override {}

 private:
  class Watcher;
  void packageArrived();

  std::unique_ptr<Watcher> watcher_;
  std::uint32_t lastFeatures_ = 0;
  HandlerList<IEnabledFeaturesChangedListener> listeners_;
};

}  // namespace Data
}  // namespace VRQ
