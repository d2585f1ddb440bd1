#pragma once
// The network library's video library as the client sets it up at start:
// the profile's custom settings file, the localised texts by index, the
// program's icon and the configuration of the video preferences. The video
// of calls is the library's own stand-in (a generated picture, see
// CallVideo.h), which is always there: it reports itself loaded. A test can
// say otherwise and read back what it was handed.

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Misc/ActionQueue.h"
#include "Misc/Functor.h"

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
// The video configurator. A configuration is selected by type (0 to 5 the
// user's configurations, 12 the sixth, 6 and 7 receive-only on and off); the
// selection completes on the library's thread after the selection delay and
// runs its completion on the client's callback queue. The camera is the call
// video's test-pattern camera: connected, sending and receiving, unless
// QUENBY_VIDEO_NO_CAMERA=1 or a test takes it away (receive only).
class TessalyVideoConfigurator {
 public:
  // A type selectConfiguration takes, and a state getVideoConfigurationState
  // reports: numbers, named apart so the two are not mixed up.
  enum VideoConfigurationType : int {};
  enum VideoConfigurationState : int {};

  static TessalyVideoConfigurator& instance();

  // Where completions run; null: at once, on the completing thread.
  void setCallbackQueue(VRQ::ActionQueue* queue);
  // How long a selection takes; 0 (tests): it completes as the queue runs.
  void setSelectionDelay(std::chrono::milliseconds delay);
  void selectConfiguration(int type, const VRQ::Functor& completion);
  // Tests: the types selected since the last call, oldest first.
  std::vector<int> takeSelections();
  // Turns the codec configuration on or off; completes like a selection.
  void configureCodec(bool enable, const VRQ::Functor& completion);
  // A selected configuration is being applied: the video settings are not
  // to change meanwhile.
  bool configuringVideo() const { return configuring_.load(); }
  // Tests: as if a configuration were being applied.
  void setConfiguringVideo(bool configuring) { configuring_.store(configuring); }
  // A call's video runs (the call video tells each start and stop).
  bool isVideoInProgress() const { return videoCalls_.load() > 0; }
  void videoStarted() { ++videoCalls_; }
  void videoStopped() { --videoCalls_; }
  // The state the last selection left: its configuration in the low bits,
  // 128 for the first configuration.
  int getVideoConfigurationState() const;
  // 2 send and receive; 3 receive only (no camera).
  int getSupportedVideoDirection() const;
  bool isCameraConnected() const;
  // The camera check: true when the camera answers, so that the user may
  // go on to the video settings. The stand-in's check has no window of its
  // own; it counts its runs for tests.
  bool cameraCheckDialog();
  int cameraChecks() const { return cameraChecks_.load(); }
  // Tests: the camera taken away or given back.
  void setCameraConnected(bool connected);
  // The parameters as text, in the form load takes.
  std::string save() const;
  // The configuration with the call video's receive-only switch.
  void backupVideoConfig();
  void restoreVideoConfig();

  static bool load(const std::string& params, bool apply);
  // The parameters last loaded (tests).
  static std::string lastLoaded();
  // The configured default magnification of the remote video: 1, 2 or 4
  // times the picture in a window of its own, 5 beside the client's window,
  // 6 full screen. 5 until set.
  static int getDefDoubling();
  static void setDefDoubling(int doubling);

 private:
  TessalyVideoConfigurator();
  void complete(int type, const VRQ::Functor& completion);

  mutable std::mutex mutex_;
  std::atomic<bool> configuring_{false};
  std::atomic<int> videoCalls_{0};
  std::atomic<int> cameraChecks_{0};
  VRQ::ActionQueue* callbackQueue_ = nullptr;
  std::chrono::milliseconds delay_{0};
  std::vector<int> selections_;
  int state_ = 128;
  int backup_ = 128;
  bool receiveOnlyBackup_ = false;
  bool camera_ = true;
};

}  // namespace ZvVideo
}  // namespace Media
}  // namespace Net
}  // namespace VRQ
