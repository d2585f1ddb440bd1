#include "UI/Devices/USBKeypadHandler.h"
#include "Misc/Runtime.h"

#include <ace/Time_Value.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Misc/ActionQueue.h"
#include "Misc/DbgMsg.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/TimerScheduler.h"
#include "Misc/VRQException.h"
#include "vrqdata/MWIManager.h"
#include "vrqdata/PreferencesManager.h"
#include <win/focus.h>
#include <win/messages.h>
#include <win/queue.h>

namespace VRQ {
namespace UI {

namespace {

constexpr int kRinging = 3;
constexpr int kActive = 6;

enum Kind { KindRinging, KindConnected, KindHeld, KindNone };

const char* keyLine(int code) {
  switch (code) {
    case USBKeypadHandler::Smart: return " keypad Smart button event\n";
    case USBKeypadHandler::MinMax: return " keypad MinMax button event\n";
    case USBKeypadHandler::Answer: return " keypad Answer button event\n";
    case USBKeypadHandler::Release: return " keypad Release button event\n";
    case USBKeypadHandler::Mute: return " keypad Mute button event\n";
    case USBKeypadHandler::Down: return " keypad Down button event\n";
    case USBKeypadHandler::Up: return " keypad Up button event\n";
    default: return nullptr;
  }
}

Kind kindOf(USBKeypadHandler::IKeypadCall& call) {
  const int status = call.callStatus();
  if (status == kRinging) return KindRinging;
  if (status == kActive) return KindConnected;
  if (call.isParked() || call.isOnHold()) return KindHeld;
  return KindNone;
}

}  // namespace

// The last handler of each kind in front and behind, in list order.
struct USBKeypadHandler::Found {
  IUSBKeypadButtonHandler* front[3] = {};
  IUSBKeypadButtonHandler* back[3] = {};
  std::vector<IUSBKeypadButtonHandler*> withCall;
  IUSBKeypadButtonHandler* first(std::initializer_list<std::pair<bool, Kind>> order) const {
    for (const auto& [isFront, kind] : order) {
      IUSBKeypadButtonHandler* handler = isFront ? front[kind] : back[kind];
      if (handler != nullptr) return handler;
    }
    return nullptr;
  }
};

USBKeypadHandler& USBKeypadHandler::instance() {
  return Misc::Runtime::current().object<USBKeypadHandler>([] {
    return new USBKeypadHandler(Data::USBKeypadManager::instance(), Data::PreferencesManager::instance().getAudioPrefs(),
                                Data::MWIManager::instance());
  });
}

USBKeypadHandler::USBKeypadHandler(Data::USBKeypadManager& keypad, Data::AudioPrefs& prefs, Data::MWIManager& mwi)
    : keypad_(keypad), prefs_(prefs), mwi_(mwi), scheduler_(new TimerScheduler) {
  shell_.foregroundWindow = &GetForegroundWindow;
  shell_.postMessage = &PostMessageW;
  prefs_.audioPrefsHandlers_.add(this);
  mwi_.mwiHandlers_.add(this);
  connectedKeypads_ = prefs_.getConnectedUSBKeypadDevicesCount();
}

USBKeypadHandler::~USBKeypadHandler() {
  stopUsingDevice();
  prefs_.audioPrefsHandlers_.remove(this);
  mwi_.mwiHandlers_.remove(this);
  delete scheduler_;
}

void USBKeypadHandler::schedule(int milliseconds) {
  pollTimer_ = queue_ != nullptr ? scheduler_->schedule(bindToLife(life_, this, &USBKeypadHandler::triggerTimer),
                                                        queue_, ACE_Time_Value(0, milliseconds * 1000), false)
                                 : nullptr;
  VRQ_ASSERT_MSG(pollTimer_ != nullptr, "Could not create timer!");
}

bool USBKeypadHandler::startUsingDevice() {
  VRQ_TRACE_FUNCTION();
  stopUsingDevice();
  const bool ready = keypad_.initialize(this);
  if (ready) {
    setBacklight(prefs_.getUseKeypadBacklight());
    onMWI(mwi_.isMessageWaiting());
    setCallStatusOnKeypad();
  }
  // Without a keypad the poll keeps looking for one, once a second.
  schedule(ready ? 100 : 1000);
  return ready;
}

void USBKeypadHandler::stopUsingDevice() {
  if (pollTimer_ != nullptr) {
    scheduler_->cancel(pollTimer_);
    pollTimer_ = nullptr;
  }
  keypad_.uninitialize();
}

void USBKeypadHandler::triggerTimer() {
  pollTimer_ = nullptr;
  const int connected = prefs_.getConnectedUSBKeypadDevicesCount();
  bool changed = false;
  const bool there = keypad_.tick(changed);
  if (there) {
    schedule(500);
  } else {
    startUsingDevice();
  }
  if (connected != connectedKeypads_) {
    connectedKeypads_ = connected;
    changed = true;
  }
  if (changed && queue_ != nullptr) {
    Data::AudioPrefs* prefs = &prefs_;
    queue_->push_back(makeFunctor([prefs, there] { prefs->setUSBHeadsetConnectionState(there); }), 5);
  }
}

void USBKeypadHandler::onAudioPrefsChanged() {
  const std::wstring polled = keypad_.getPollingDevice();
  if (prefs_.getUseKeypad()) {
    if (prefs_.getUSBKeypadDevice() != polled) {
      startUsingDevice();
    } else {
      setBacklight(prefs_.getUseKeypadBacklight());
    }
  } else if (!polled.empty()) {
    stopUsingDevice();
  }
}

void USBKeypadHandler::setBacklight(bool on) {
  VRQ_TRACE_FUNCTION_ARGS("on=" << on);
  if (auto* adapter = keypad_.getAdapterInterface()) adapter->setBacklight(on);
}

void USBKeypadHandler::setMWI(bool on) {
  VRQ_TRACE_FUNCTION_ARGS("on=" << on);
  if (auto* adapter = keypad_.getAdapterInterface()) adapter->setMessageWaitingLamp(on);
}

void USBKeypadHandler::onMWI(bool messageWaiting) {
  VRQ_TRACE_FUNCTION_ARGS("messageWaiting=" << messageWaiting);
  if (auto* adapter = keypad_.getAdapterInterface()) adapter->setMessageWaitingLamp(messageWaiting);
}

void USBKeypadHandler::setCallStatusOnKeypad() {
  auto* adapter = keypad_.getAdapterInterface();
  if (adapter == nullptr) return;
  int ringing = 0, busy = 0, muted = 0;
  buttonHandlers_.forEach([&](IUSBKeypadButtonHandler* handler) {
    IKeypadCall* call = handler->getCallController();
    if (call == nullptr) return;
    const int status = call->callStatus();
    if (status == kRinging) {
      (call->isIncoming() ? ringing : busy)++;
    } else if (call->inActiveCall()) {
      busy++;
    }
    if ((status == kActive || call->isOnHold()) && call->isCallMuted()) muted++;
  });
  adapter->setCallInProgressLamp(ringing > 0 || busy > 0);
  adapter->setMuteLamp(muted > 0);
  adapter->setRingingLamp(ringing > 0);
}

void USBKeypadHandler::onHeadsetConnected() {
  if (auto* adapter = keypad_.getAdapterInterface()) adapter->setHeadsetState(true);
}

void USBKeypadHandler::onHeadsetDisconnected() { VRQ_TRACE_FUNCTION(); }
void USBKeypadHandler::onButtonReleased(int code) { VRQ_TRACE_FUNCTION_ARGS("code=" << code); }

HWND USBKeypadHandler::foreground() { return shell_.foregroundWindow != nullptr ? shell_.foregroundWindow() : nullptr; }

void USBKeypadHandler::post(HWND window, UINT message, WPARAM wParam) {
  if (shell_.postMessage != nullptr && window != nullptr) shell_.postMessage(window, message, wParam, 0);
}

USBKeypadHandler::Found USBKeypadHandler::classify() {
  Found found;
  buttonHandlers_.forEach([&](IUSBKeypadButtonHandler* handler) {
    IKeypadCall* call = handler->getCallController();
    if (call == nullptr) return;
    found.withCall.push_back(handler);
    const Kind kind = kindOf(*call);
    if (kind == KindNone) return;
    (handler->isActiveCallView() ? found.front : found.back)[kind] = handler;
  });
  return found;
}

// The call dock is in front: docked and visible in the main window in front,
// or the foreground window itself.
bool USBKeypadHandler::dockInFront(HWND foreground) {
  if (callDockWindow_ == nullptr || foreground == nullptr) return false;
  if (foreground == callDockWindow_->keypadWindow()) return true;
  return mainWindow_ != nullptr && foreground == mainWindow_->keypadWindow() &&
         mainWindow_->isDocked(callDockWindow_) && callDockWindow_->isVisible();
}

void USBKeypadHandler::onButtonPressed(int code) {
  const char* line = keyLine(code);
  if (line == nullptr) return;
  VRQ_TRACE(DbgMsg::AdvUserLogId, line);
  const Found found = classify();
  const HWND front = foreground();
  const bool makeCallInFront = makeCallWindow_ != nullptr && front != nullptr && front == makeCallWindow_->keypadWindow();

  switch (code) {
    case Smart:
      if (!keypadMakeCallKeys) return;
      if (makeCallWindow_ != nullptr) {
        makeCallWindow_->bringToTop();
        makeCallWindow_->toggleDirectory();
      } else if (callDockWindow_ != nullptr && callDockWindow_->isVisible()) {
        callDockWindow_->toggleRedialList();
      } else if (shell_.showMakeCallDialog != nullptr) {
        shell_.showMakeCallDialog();
      }
      return;

    case MinMax: {
      static const Kind order[] = {KindRinging, KindConnected, KindHeld};
      for (Kind kind : order) {
        if (found.front[kind] != nullptr) {
          found.front[kind]->keypadHideView();
          return;
        }
        if (found.back[kind] != nullptr) {
          found.back[kind]->keypadShowView();
          found.back[kind]->keypadActivateView();
          return;
        }
      }
      if (mainWindow_ != nullptr && keypadWindowKeys) {
        if (mainWindow_->isVisible() && mainWindow_->isActiveWindow()) {
          post(mainWindow_->keypadWindow(), WM_CLOSE, 0);
        } else {
          mainWindow_->showInFront();
        }
      }
      return;
    }

    case Answer: {
      if (auto* ringing = found.first({{true, KindRinging}, {false, KindRinging}})) {
        if (auto* view = ringing->getCallView()) view->onAnswerButton();
      } else if (found.front[KindConnected] != nullptr) {
        found.front[KindConnected]->callOnRedialRequest();
      } else if (makeCallInFront && keypadMakeCallKeys) {
        makeCallWindow_->dialIfAllowed();
      } else if (ISessionWindow* session = [&]() -> ISessionWindow* {
                   for (ISessionWindow* window : sessionWindows_) {
                     if (front != nullptr && window->keypadWindow() == front) return window;
                   }
                   return nullptr;
                 }()) {
        post(session->keypadWindow(), WM_COMMAND, kSessionCallButton);
      } else if (keypadWindowKeys && dockInFront(front)) {
        callDockWindow_->dialActiveNumber();
      } else if (keypadMakeCallKeys && shell_.showMakeCallDialog != nullptr) {
        shell_.showMakeCallDialog();
      }
      return;
    }

    case Release: {
      if (makeCallInFront && keypadMakeCallKeys) {
        post(makeCallWindow_->keypadWindow(), WM_CLOSE, 0);
        return;
      }
      bool hungUp = false;
      for (IUSBKeypadButtonHandler* handler : found.withCall) {
        IKeypadCall* call = handler->getCallController();
        IKeypadCallView* view = handler->getCallView();
        if (view == nullptr) continue;
        const int status = call->callStatus();
        const bool connected = status == kActive && !call->isParked() && !call->isOnHold();
        if (connected || status == kRinging || status == 0) {
          view->onHangUpButton();
          hungUp = true;
        }
      }
      if (!hungUp && dockInFront(front)) callDockWindow_->onCancel();
      return;
    }

    case Mute:
      // A ringing call is never muted.
      if (auto* handler = found.first({{false, KindConnected}, {true, KindConnected}, {false, KindHeld}, {true, KindHeld}})) {
        handler->getCallController()->onMuteCommand();
      }
      return;

    case Up:
    case Down: {
      const bool up = code == Up;
      if (makeCallInFront && keypadMakeCallKeys) {
        up ? makeCallWindow_->selectPreviousContact() : makeCallWindow_->selectNextContact();
        return;
      }
      bool changed = false;
      if (found.first({{true, KindRinging}, {true, KindConnected}, {false, KindRinging}, {false, KindConnected}})) {
        for (IUSBKeypadButtonHandler* handler : found.withCall) {
          const Kind kind = kindOf(*handler->getCallController());
          IKeypadCallView* view = handler->getCallView();
          if (view == nullptr || (kind != KindConnected && kind != KindRinging)) continue;
          up ? view->increaseSpeakerVolume() : view->decreaseSpeakerVolume();
          changed = true;
        }
      }
      if (!changed && keypadWindowKeys && dockInFront(front)) {
        up ? callDockWindow_->selectPreviousRedialEntry() : callDockWindow_->selectNextRedialEntry();
      }
      return;
    }
  }
}

}  // namespace UI
}  // namespace VRQ
