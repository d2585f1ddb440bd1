#pragma once
// The network library's video library as the client sets it up at start:
// the profile's custom settings file, the localised texts by index, the
// program's icon and the configuration of the video preferences. The video
// of calls is the library's own stand-in (a generated picture, see
// CallVideo.h), which is always there: it reports itself loaded. A test can
// say otherwise and read back what it was handed.

#include <map>
#include <mutex>
#include <string>

namespace VRQ {
namespace Net {
namespace Media {

class VideoDLL {
 public:
  static VideoDLL& instance();

  bool isLoaded() const;
  void setLoaded(bool loaded);

  // The video engine's settings; texts and paths in the current code page.
  void setCustomSettingsFile(const std::string& path);
  void setLocalizedText(int index, const std::string& text);
  void setIcon(const void* icon);

  std::string customSettingsFile() const;
  std::map<int, std::string> localizedTexts() const;
  const void* icon() const;
  // Back to not loaded, with nothing handed over.
  void reset();

 private:
  mutable std::mutex mutex_;
  bool loaded_ = true;
  std::string customSettingsFile_;
  std::map<int, std::string> texts_;
  const void* icon_ = nullptr;
};

namespace ZvVideo {

// Applies the video preferences' parameters (UTF-8) to the video engine.
class TessalyVideoConfigurator {
 public:
  static bool load(const std::string& params, bool apply);
  // The parameters last loaded (tests).
  static std::string lastLoaded();
  // The configured default magnification of the remote video: 1, 2 or 4
  // times the picture in a window of its own, 5 beside the client's window,
  // 6 full screen. 5 until set.
  static int getDefDoubling();
  static void setDefDoubling(int doubling);
};

}  // namespace ZvVideo
}  // namespace Media
}  // namespace Net
}  // namespace VRQ
