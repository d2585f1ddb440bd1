/*
 * Tells listeners when the set of allowed features changes. The provisioning manager calls the
 * watcher on a package update, the watcher passes it to packageArrived, and that compares the
 * features with the last ones seen before it calls the listeners and then the overridable hook.
 */
#include "vrqdata/EnabledFeaturesHelper.h"

#include "vrqdata/ProvisioningManager.h"

namespace VRQ {
namespace Data {

// Registered with the provisioning manager on the helper's behalf, so that
// a subclass overriding onServicePackageUpdated cannot bypass the update.
class EnabledFeaturesHelper::Watcher : public IServicePackageUpdateHandler {
 public:
  explicit Watcher(EnabledFeaturesHelper& owner) : owner_(owner) {}
  void onServicePackageUpdated() override { owner_.packageArrived(); }

 private:
  EnabledFeaturesHelper& owner_;
};

EnabledFeaturesHelper::EnabledFeaturesHelper()
    : watcher_(std::make_unique<Watcher>(*this)), lastFeatures_(ProvisioningManager::instance().getAllowedFeatures()) {
  ProvisioningManager::instance().servicePackageUpdateHandlers_.add(watcher_.get());
}

// The watcher has to be unregistered here in the body, while it still exists; the member that owns
// it is destroyed right after.
EnabledFeaturesHelper::~EnabledFeaturesHelper() {
  ProvisioningManager::instance().servicePackageUpdateHandlers_.remove(watcher_.get());
}

std::uint32_t EnabledFeaturesHelper::getEnabledFeatures() const {
  return ProvisioningManager::instance().getAllowedFeatures();
}

void EnabledFeaturesHelper::addEnabledFeaturesListener(IEnabledFeaturesChangedListener* listener) {
  listeners_.add(listener);
}

void EnabledFeaturesHelper::removeEnabledFeaturesListener(IEnabledFeaturesChangedListener* listener) {
  listeners_.remove(listener);
}

void EnabledFeaturesHelper::notifyEnabledFeaturesChanged() {
  listeners_.callHandlers(&IEnabledFeaturesChangedListener::onEnabledFeaturesChanged);
}

void EnabledFeaturesHelper::packageArrived() {
  const std::uint32_t features = getEnabledFeatures();
  if (features != lastFeatures_) {
    // Stored before the listeners run, so a further update arriving from inside a listener is
    // compared with the new value and does not report the same change twice.
    lastFeatures_ = features;
    listeners_.callHandlers(&IEnabledFeaturesChangedListener::onEnabledFeaturesChanged);
  }
  // The hook runs for each package, also when the features stayed the same, and after the
  // listeners have heard of a change.
  onServicePackageUpdated();
}

}  // namespace Data
}  // namespace VRQ
