#pragma once
// What the call panel asks of the rest of the client besides its call
// controller: preferences, the enabled features, the service package, the
// desk phone, boxes and lists. The default answers come from the data
// library and the shared dialogs; a host or a test may give its own.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <windows.h>

#include "vrqdata/EnabledFeaturesHelper.h"

namespace VRQ {
namespace Net {
class RemotePartyInfo;
class MlppResourcePriority;
}  // namespace Net
namespace UI {

class CallViewServices {
 public:
  using FeaturesListener = Data::EnabledFeaturesHelper::IEnabledFeaturesChangedListener;

  CallViewServices();
  virtual ~CallViewServices();
  CallViewServices(const CallViewServices&) = delete;
  CallViewServices& operator=(const CallViewServices&) = delete;

  virtual std::uint32_t enabledFeatures();
  virtual void addEnabledFeaturesListener(FeaturesListener* listener);
  virtual void removeEnabledFeaturesListener(FeaturesListener* listener);
  virtual int telvoxMode();
  virtual int skinMode();
  virtual bool declineWithoutReason();
  virtual bool deskPhoneActive();
  virtual bool keypadAllowed();
  virtual bool videoEnabled();
  virtual bool videoReceiveOnly();
  // The client-ini switch that offers answering with the camera to a
  // receive-only client when the caller sends video.
  virtual bool answerWithCameraWhenReceiveOnly();
  virtual bool quickDialsInTransfer();
  virtual std::map<std::wstring, std::wstring> quickDialMap();
  // The transfer target's default list: recent numbers, then contacts, then
  // (with the flag) quick dials as "<prefix> <key>".
  virtual std::vector<std::wstring> newCallList(bool withQuickDials);
  // Whether the service package exists, and its two voice-mail transfer
  // settings: the button shown, the transfer allowed.
  virtual bool voiceMailTransfer(bool& shown, bool& allowed);
  virtual bool completeTransferSupported(bool parked);
  virtual bool existingCallIsPrecedence(const Net::MlppResourcePriority& priority);
  virtual bool isRoutinePrecedence(const Net::MlppResourcePriority& priority);
  virtual bool presenceOldService();
  virtual std::wstring iddPrefix();
  // Normalises a target for calling in place; false when it cannot be called.
  virtual bool fixContactForCall(std::wstring& target);
  virtual void showInvalidAddressBox();
  virtual bool canOpenMoreWindows();
  virtual void showTooManyOpenWindowsBox();
  // Opens the main window's directory; while `pick` takes them, the
  // contacts the person activates there go to it as the addresses they
  // would be called at.
  using ContactPick = std::function<bool(const std::wstring& address)>;
  virtual void openDirectory(ContactPick pick);
  // The presence icon number of the party's contact; 0 without one.
  virtual int contactPresenceIcon(const Net::RemotePartyInfo& party);
  virtual std::wstring memoryKeyName(int number);
  virtual void setCallStatusOnKeypad(int status);
  virtual bool fullScreenVideoVisible();
  virtual bool cursorPosition(POINT& point);
  // Session routing's counts that the desk-phone call panels read: the
  // ringing DL3 calls, the sessions with a live call and the call count
  // last announced to the sessions.
  virtual int incomingDL3CallCount();
  virtual int activeCallCount();
  virtual int sessionCallCount();
  // A deferred OK box of text keys.
  virtual void infoBox(const std::wstring& textKey, const std::wstring& titleKey, int icon);
  // The platform's own error box with an OK button, not a skinned one.
  virtual void plainErrorBox(HWND owner, const std::wstring& text, const std::wstring& caption);

 private:
  Data::EnabledFeaturesHelper features_;
};

}  // namespace UI
}  // namespace VRQ
