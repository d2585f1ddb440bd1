#include "vrqnetwork/VideoDLL.h"
#include "Misc/Runtime.h"

#include <cstdlib>
#include <thread>

#include "Misc/FunctorExecutors.h"
#include "vrqnetwork/INetwork.h"

namespace VRQ {
namespace Net {
namespace Media {

VideoDLL& VideoDLL::instance() {
  return VRQ::Misc::Runtime::current().object<VideoDLL>([] { return new VideoDLL; });
}

bool VideoDLL::isLoaded() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return loaded_;
}

void VideoDLL::setLoaded(bool loaded) {
  std::lock_guard<std::mutex> lock(mutex_);
  loaded_ = loaded;
}

void VideoDLL::setCustomSettingsFile(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  customSettingsFile_ = path;
}

void VideoDLL::setLocalizedText(int index, const std::string& text) {
  std::lock_guard<std::mutex> lock(mutex_);
  texts_[index] = text;
}

void VideoDLL::setIcon(const void* icon) {
  std::lock_guard<std::mutex> lock(mutex_);
  icon_ = icon;
}

std::string VideoDLL::customSettingsFile() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return customSettingsFile_;
}

std::map<int, std::string> VideoDLL::localizedTexts() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return texts_;
}

const void* VideoDLL::icon() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return icon_;
}

void VideoDLL::reset() {
  std::lock_guard<std::mutex> lock(mutex_);
  loaded_ = false;
  customSettingsFile_.clear();
  texts_.clear();
  icon_ = nullptr;
}

namespace ZvVideo {

namespace {
std::mutex g_mutex;
std::string g_lastLoaded;
int g_defDoubling = 5;
}  // namespace

// The selection types that switch receive-only on and off.
constexpr int kReceiveOnlyOn = 6;
constexpr int kReceiveOnlyOff = 7;

// The state that reports each configuration back: what the preferences
// read as the configuration they selected.
static int stateOfType(int type, int current) {
  // By configuration type: 0 to 5, then the sixth configuration's 12.
  static const std::map<int, int> kStates = {{0, 128}, {1, 3}, {2, 0}, {3, 1}, {4, 2}, {5, 4}, {12, 5}};
  const auto state = kStates.find(type);
  // Receive-only on or off keeps the configuration.
  return state != kStates.end() ? state->second : current;
}

TessalyVideoConfigurator& TessalyVideoConfigurator::instance() {
  return VRQ::Misc::Runtime::current().object<TessalyVideoConfigurator>([] { return new TessalyVideoConfigurator; });
}

TessalyVideoConfigurator::TessalyVideoConfigurator() {
  const char* noCamera = std::getenv("QUENBY_VIDEO_NO_CAMERA");
  camera_ = noCamera == nullptr || std::string(noCamera) != "1";
}

void TessalyVideoConfigurator::setCallbackQueue(VRQ::ActionQueue* queue) {
  std::lock_guard<std::mutex> lock(mutex_);
  callbackQueue_ = queue;
}

void TessalyVideoConfigurator::setSelectionDelay(std::chrono::milliseconds delay) {
  std::lock_guard<std::mutex> lock(mutex_);
  delay_ = delay;
}

void TessalyVideoConfigurator::selectConfiguration(int type, const VRQ::Functor& completion) {
  configuring_.store(true);
  std::chrono::milliseconds delay;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    delay = delay_;
    selections_.push_back(type);
  }
  if (delay.count() == 0) {
    complete(type, completion);
    return;
  }
  std::thread([this, type, completion, delay] {
    std::this_thread::sleep_for(delay);
    complete(type, completion);
  }).detach();
}

std::vector<int> TessalyVideoConfigurator::takeSelections() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<int> taken;
  taken.swap(selections_);
  return taken;
}

void TessalyVideoConfigurator::configureCodec(bool /*enable*/, const VRQ::Functor& completion) {
  selectConfiguration(-1, completion);
}

void TessalyVideoConfigurator::complete(int type, const VRQ::Functor& completion) {
  VRQ::ActionQueue* queue;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue = callbackQueue_;
  }
  auto finish = [this, type, completion] {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      state_ = stateOfType(type, state_);
    }
    if (type == kReceiveOnlyOn || type == kReceiveOnlyOff) INetwork::setEnableRecieveOnly(type == kReceiveOnlyOn);
    configuring_.store(false);
    if (!completion.empty()) completion();
  };
  if (queue == nullptr) {
    finish();
    return;
  }
  queue->push_back(VRQ::makeFunctor(finish));
}

int TessalyVideoConfigurator::getVideoConfigurationState() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return state_;
}

int TessalyVideoConfigurator::getSupportedVideoDirection() const { return isCameraConnected() ? 2 : 3; }

bool TessalyVideoConfigurator::isCameraConnected() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return camera_;
}

bool TessalyVideoConfigurator::cameraCheckDialog() {
  ++cameraChecks_;
  return isCameraConnected();
}

void TessalyVideoConfigurator::setCameraConnected(bool connected) {
  std::lock_guard<std::mutex> lock(mutex_);
  camera_ = connected;
}

std::string TessalyVideoConfigurator::save() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return "state=" + std::to_string(state_);
}

void TessalyVideoConfigurator::backupVideoConfig() {
  std::lock_guard<std::mutex> lock(mutex_);
  backup_ = state_;
  receiveOnlyBackup_ = INetwork::tvc_enableRecieveOnly();
}

void TessalyVideoConfigurator::restoreVideoConfig() {
  std::lock_guard<std::mutex> lock(mutex_);
  state_ = backup_;
  // Receive-only is part of the configuration put back.
  INetwork::setEnableRecieveOnly(receiveOnlyBackup_);
}

int TessalyVideoConfigurator::getDefDoubling() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_defDoubling;
}

void TessalyVideoConfigurator::setDefDoubling(int doubling) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_defDoubling = doubling;
}

bool TessalyVideoConfigurator::load(const std::string& params, bool /*apply*/) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lastLoaded = params;
  }
  // The text save gives carries the configuration's state.
  if (params.rfind("state=", 0) == 0) {
    TessalyVideoConfigurator& configurator = instance();
    std::lock_guard<std::mutex> lock(configurator.mutex_);
    configurator.state_ = std::atoi(params.c_str() + 6);
  }
  return true;
}

std::string TessalyVideoConfigurator::lastLoaded() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_lastLoaded;
}

}  // namespace ZvVideo
}  // namespace Media
}  // namespace Net
}  // namespace VRQ
