#pragma once
// The USB keypad of a headset: polls the keypad manager, turns its keys into
// the call and window actions that fit what is on screen, and keeps its
// lamps in step with the calls and the message-waiting state. UI thread.

#include <kernel/base.h>

#include <set>

#include "Misc/HandlerList.h"
#include "Misc/Liveness.h"
#include "Skin/ControlIds.h"
#include "vrqdata/AudioPrefs.h"
#include "vrqdata/USBKeypadManager.h"
#include "vrqnetwork/Listeners.h"

namespace VRQ {

class ActionQueue;
class TimerScheduler;
struct Timer;

namespace Data {
class MWIManager;
}

namespace UI {

class USBKeypadHandler : public Data::USBKeypadAdapter::IEventHandler,
                         public Data::AudioPrefs::IAudioPrefsHandler,
                         public Net::IMWIHandler {
 public:
  enum Key { Smart = 1, MinMax = 2, Answer = 4, Release = 8, Mute = 16, Down = 32, Up = 64 };

  // What the keypad needs of a call's controller.
  class IKeypadCall {
   public:
    virtual int callStatus() const = 0;
    virtual bool isIncoming() const = 0;
    virtual bool isParked() const = 0;
    virtual bool isOnHold() const = 0;
    virtual bool isCallMuted() const = 0;
    virtual bool inActiveCall() const = 0;
    virtual void onMuteCommand() = 0;

   protected:
    ~IKeypadCall() = default;
  };
  // ... and of its call view.
  class IKeypadCallView {
   public:
    virtual void onAnswerButton() = 0;
    virtual void onHangUpButton() = 0;
    virtual void increaseSpeakerVolume() = 0;
    virtual void decreaseSpeakerVolume() = 0;

   protected:
    ~IKeypadCallView() = default;
  };
  // Every session window and docked call.
  class IUSBKeypadButtonHandler {
   public:
    virtual bool isActiveCallView() = 0;
    virtual IKeypadCallView* getCallView() = 0;
    virtual IKeypadCall* getCallController() = 0;
    virtual void keypadHideView() = 0;
    virtual void keypadShowView() = 0;
    virtual void keypadActivateView() = 0;
    virtual void callOnRedialRequest() = 0;

   protected:
    ~IUSBKeypadButtonHandler() = default;
  };
  // The make-session dialog while it is open.
  class IMakeCallWindow {
   public:
    virtual HWND keypadWindow() = 0;
    virtual void bringToTop() = 0;
    virtual void toggleDirectory() = 0;
    virtual void dialIfAllowed() = 0;
    virtual void selectPreviousContact() = 0;
    virtual void selectNextContact() = 0;

   protected:
    ~IMakeCallWindow() = default;
  };
  class ICallDockWindow {
   public:
    virtual HWND keypadWindow() = 0;
    virtual bool isVisible() = 0;
    virtual void toggleRedialList() = 0;
    virtual void dialActiveNumber() = 0;
    virtual void onCancel() = 0;
    virtual void selectPreviousRedialEntry() = 0;
    virtual void selectNextRedialEntry() = 0;

   protected:
    ~ICallDockWindow() = default;
  };
  class IMainWindow {
   public:
    virtual HWND keypadWindow() = 0;
    virtual bool isVisible() = 0;
    virtual bool isActiveWindow() = 0;
    // The dock server's answer for the call dock.
    virtual bool isDocked(ICallDockWindow* dock) = 0;
    // Its managed view shown in front, with the focus.
    virtual void showInFront() = 0;

   protected:
    ~IMainWindow() = default;
  };
  // The session window: its window, to which the call button's command goes.
  class ISessionWindow {
   public:
    virtual HWND keypadWindow() = 0;

   protected:
    ~ISessionWindow() = default;
  };
  // What the keypad opens and where it posts.
  struct Shell {
    // The make-call dialog (the view manager's, with 0).
    void (*showMakeCallDialog)() = nullptr;
    // The system's foreground window.
    HWND (*foregroundWindow)() = nullptr;
    // Posting a message to a window.
    BOOL (*postMessage)(HWND, UINT, WPARAM, LPARAM) = nullptr;
  };

  static constexpr int kSessionCallButton = Skin::ControlId::inSessionCallButton;

  static USBKeypadHandler& instance();

  USBKeypadHandler(Data::USBKeypadManager& keypad, Data::AudioPrefs& prefs, Data::MWIManager& mwi);
  ~USBKeypadHandler() override;
  USBKeypadHandler(const USBKeypadHandler&) = delete;
  USBKeypadHandler& operator=(const USBKeypadHandler&) = delete;

  // The recursive action queue the poll runs on; set by the application
  // before startUsingDevice.
  void setActionQueue(ActionQueue* queue) { queue_ = queue; }
  void setShell(const Shell& shell) { shell_ = shell; }
  const Shell& shell() const { return shell_; }

  bool startUsingDevice();
  void stopUsingDevice();
  void setMakeCallWindow(IMakeCallWindow* window) { makeCallWindow_ = window; }
  void setCallDockWindow(ICallDockWindow* window) { callDockWindow_ = window; }
  void setMainWindow(IMainWindow* window) { mainWindow_ = window; }
  void addSessionWindow(ISessionWindow* window) { sessionWindows_.insert(window); }
  void removeSessionWindow(ISessionWindow* window) { sessionWindows_.erase(window); }
  void setBacklight(bool on);
  void setMWI(bool on);
  void setCallStatusOnKeypad();
  void triggerTimer();

  void onButtonPressed(int code) override;
  void onButtonReleased(int code) override;
  void onHeadsetConnected() override;
  void onHeadsetDisconnected() override;
  void onAudioPrefsChanged() override;
  void onMWI(bool messageWaiting) override;

  HandlerList<IUSBKeypadButtonHandler> buttonHandlers_;
  // The client ini's switches (tests set them; the application copies
  // them from the ini).
  bool keypadMakeCallKeys = true;
  bool keypadWindowKeys = true;

  bool hasPendingPoll() const { return pollTimer_ != nullptr; }

 private:
  struct Found;
  void schedule(int milliseconds);
  Found classify();
  bool dockInFront(HWND foreground);
  HWND foreground();
  void post(HWND window, UINT message, WPARAM wParam);
  void stepVolume(bool up);

  Data::USBKeypadManager& keypad_;
  Data::AudioPrefs& prefs_;
  Data::MWIManager& mwi_;
  TimerScheduler* scheduler_;
  Timer* pollTimer_ = nullptr;
  IMakeCallWindow* makeCallWindow_ = nullptr;
  ICallDockWindow* callDockWindow_ = nullptr;
  IMainWindow* mainWindow_ = nullptr;
  int connectedKeypads_ = 0;
  std::set<ISessionWindow*> sessionWindows_;
  ActionQueue* queue_ = nullptr;
  Shell shell_;
  // Ends first: the work queued against this object finds it gone.
  Liveness life_;
};

}  // namespace UI
}  // namespace VRQ
