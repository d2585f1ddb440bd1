#include "vrqnetwork/VideoDLL.h"

namespace VRQ {
namespace Net {
namespace Media {

VideoDLL& VideoDLL::instance() {
  static VideoDLL* const video = new VideoDLL;
  return *video;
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

int TessalyVideoConfigurator::getDefDoubling() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_defDoubling;
}

void TessalyVideoConfigurator::setDefDoubling(int doubling) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_defDoubling = doubling;
}

bool TessalyVideoConfigurator::load(const std::string& params, bool /*apply*/) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_lastLoaded = params;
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
