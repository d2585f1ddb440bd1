#pragma once
// What the park list, the park dialog and call pickup ask of the rest of the
// client: the network library's operations on a parked call, session
// routing, the watched users, the view manager and the boxes. The program
// uses the defaults; tests put in their own.

#include "Controller/Context/ClientContext.h"
#include <ctime>
#include <string>

namespace VRQ {
class ActionQueue;
namespace Data {
class IWatchedUserEventListener;
}
namespace Net {
class CallHandler;
class ICallEventListener;
class RemotePartyInfo;
}  // namespace Net
namespace Controller {

class IController;
class MakeSessionServices;
class SessionListenersManager;

class ParkPickupServices {
 public:
  // Collaborations start through `sessions`; without one, through the
  // installed context's (the default record and tests' fakes).
  explicit ParkPickupServices(MakeSessionServices* sessions = nullptr) : sessions_(sessions) {}
  virtual ~ParkPickupServices();

  virtual SessionListenersManager& sessions();
  // The UI thread's queue, where timers hand their work.
  virtual ActionQueue* mainQueue();
  // The client ini's time an ad-hoc pickup answer stays good, in seconds.
  virtual int callPickupTimeout();
  // The local wall-clock time, when a ringing call is first seen.
  virtual std::tm localTime();
  // The address of a typed user: the active server's domain added when it
  // has none.
  virtual std::wstring completeAddress(const std::wstring& user);
  virtual void watchUsers(Data::IWatchedUserEventListener* listener, bool watch);
  virtual void registerCallEventListener(Net::CallHandler* call, Net::ICallEventListener* listener);

  // ---- The network library ----
  virtual void retrieveCall(Net::CallHandler* call, int audioQuality);
  virtual void hangupCall(Net::CallHandler* call);
  virtual void transferCall(Net::CallHandler* call, const std::wstring& target, bool toVoiceMail);
  virtual void releaseCall(Net::CallHandler* call);

  // ---- Sessions with the parked party ----
  virtual void activateIM(const std::wstring& address);
  virtual void collaborate(const std::wstring& address, int kind);

  // ---- Names ----
  // The user's own display name.
  virtual std::wstring ownDisplayName();
  virtual std::wstring nickName(const Net::RemotePartyInfo& party);

  // ---- Dialogs and boxes ----
  virtual int showModalDialog(unsigned long viewId, IController* owner, void* data);
  // The new view's id; kNoView when none was made.
  static constexpr unsigned long kNoView = 0xffbadbad;
  virtual unsigned long createView(unsigned long viewId, void* data, bool dock);
  virtual void destroyView(unsigned long viewId);
  virtual void removeController(unsigned long viewId);
  virtual bool canOpenMoreWindows(int howManyMore);
  // A modal box over `parent`'s window; texts may be text keys.
  virtual int messageBox(IController* parent, const std::wstring& text, const std::wstring& title, int type, int icon,
                         unsigned wordWrap);
  virtual void showTooManyOpenWindowsBox();
  // Queued: shown after the current handler returns.
  virtual void infoBox(const std::wstring& textKey, const std::wstring& titleKey, int icon);
  // The same for a text already formatted.
  virtual void infoBoxText(const std::wstring& text, const std::wstring& titleKey, int icon);

 private:
  MakeSessionServices* sessions_;
};

// The default the context answers when no context was given one.
inline const bool kParkPickupServicesDefaultProvided = ClientContext::provideDefault(&madeDefault<ParkPickupServices>);

}  // namespace Controller
}  // namespace VRQ
