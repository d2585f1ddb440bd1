#pragma once
// The controller of the configuration wizard (a new profile's user, server,
// connection, audio and video set-up) and of the audio wizard. The pages
// reach the profile's settings and the media layer only through it. Every
// getter reads the preference group when asked and every setter writes at
// once; storing the preferences after the wizard is the caller's business.
// UI thread only.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Misc/HandlerList.h"
#include "Misc/Liveness.h"
#include "Misc/TimerScheduler.h"
#include "ViewKit/Views/IController.h"
#include "vrqdata/NetworkPrefs.h"

namespace VRQ {

class ActionQueue;
struct Timer;

namespace Controller {

class ConfigWizardController : public IController {
 public:
  enum { configWizardDialogID = 6133, audioWizardDialogID = 6134 };
  // Milliseconds between two readings of the audio test.
  static const int kAudioPollMs = 185;

  class IAudioActivityEventHandler {
   public:
    virtual ~IAudioActivityEventHandler() = default;
    // The microphone's and the speaker's activity, larger is louder.
    virtual void onAudioActivityValuesChanged(int mic, int speakers) = 0;
  };
  class ICameraConfigFinishedHandler {
   public:
    virtual ~ICameraConfigFinishedHandler() = default;
    virtual void onCameraConfigFinished(bool success) = 0;
  };

  ConfigWizardController();
  ~ConfigWizardController() override;

  void viewAttached() override;
  void viewDetached() override;

  std::wstring getUserName() const;
  void setUserName(const std::wstring& name);
  Data::Settings3GPP get3GPPSettings() const;
  void set3GPPSettings(const Data::Settings3GPP& settings);

  // The active server entry's; empty when the profile has none.
  std::wstring getProxyAddress() const;
  std::wstring getDomainName() const;
  // Makes proxy and domain the profile's only server entry.
  void setNetworkValues(const std::wstring& proxy, const std::wstring& domain);

  std::vector<std::string> getAllIPAddr() const;
  void setCurrentIPAddr(const std::wstring& ipAddy);
  // As stored, also a value outside 0 to 2.
  int getConnectionSpeed() const;
  // Stores the speed and moves a speed-bound video configuration with it.
  void setConnectionSpeed(int speed);

  // False, after a box that says why, during a call or while the sound
  // devices are held.
  bool startAudioConfig();
  void stopAudioConfig();
  bool isAudioConfigRunning() const { return monitoring_; }
  void launchAudioPropertyPage();

  void configureTwoWayVideo();
  void updateVideoPrefs();

  // The polling timer's and the camera configuration's targets.
  void getAudioActivity();
  void notifyCameraConfigFinishedHandlers();

  // Tests: where the machine's addresses and the call state come from, and
  // the queue the polling timer delivers on (the main action queue unless
  // set).
  void setLocalAddressSource(std::function<std::vector<std::string>()> source) { localAddresses_ = std::move(source); }
  void setActiveCallSource(std::function<bool()> source) { hasActiveCall_ = std::move(source); }
  void setTimerQueue(ActionQueue* queue) { timerQueue_ = queue; }

  HandlerList<IAudioActivityEventHandler> audioActivityHandlers_;
  HandlerList<ICameraConfigFinishedHandler> cameraConfigFinishedHandlers_;

 private:
  void startMonitoring();
  void stopMonitoring();

  TimerScheduler timerScheduler_;
  Timer* monitorTimer_ = nullptr;
  // From start to stop; a reading's listener may stop the test.
  bool monitoring_ = false;
  ActionQueue* timerQueue_ = nullptr;
  std::function<std::vector<std::string>()> localAddresses_;
  std::function<bool()> hasActiveCall_;
  // Ends first: the work queued against this object finds it gone (the
  // camera configuration completes on the configurator's time, maybe after
  // the wizard).
  Liveness life_;
};

}  // namespace Controller
}  // namespace VRQ
