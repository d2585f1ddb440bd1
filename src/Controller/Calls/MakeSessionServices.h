#pragma once
// What the session-making utilities ask of the rest of the client: the
// network library, the session routing, the windows and boxes, the
// dialing-prefix dialog, the paired phone and the meet-me numbers. The
// program uses the defaults; tests put in their own.

#include "Controller/Context/ClientContext.h"
#include <string>

namespace VRQ {
class ActionQueue;
namespace Net {
class INetwork;
struct NewCallParams;
}
namespace Controller {

class IController;
class SessionListenersManager;

class MakeSessionServices {
 public:
  virtual ~MakeSessionServices();

  // The record given, else the installed context's: for a services record
  // made without one (a part's default, or a test's fake of that part).
  static MakeSessionServices& givenOrInstalled(MakeSessionServices* given);

  virtual Net::INetwork& network();
  // The network library's calls; the defaults are network()'s.
  virtual void newCall(const Net::NewCallParams& params);
  virtual void newCSTACall(const Net::NewCallParams& params);
  virtual SessionListenersManager& sessions();
  virtual ActionQueue* mainQueue();
  virtual int telvoxMode();
  virtual bool canOpenMoreWindows(int howManyMore);
  virtual void showTooManyOpenWindowsBox();
  // Queued OK box of the texts of these keys.
  virtual void infoBox(const std::wstring& textKey, const std::wstring& titleKey);
  virtual std::wstring text(const std::wstring& key);
  // The dialog's result: 1 OK, anything else a cancel.
  virtual int showModalDialog(unsigned long viewId, IController* owner, void* data);
  // Asks the paired desk phone to call `target` (scheme as getSipUrlScheme).
  virtual void callOnPairedPhone(const std::wstring& target, int scheme);
  virtual bool deskPhoneActive();
  // The provisioned meet-me numbers: the conference numbers ("," between
  // them) and the bridge's access code.
  virtual std::wstring conferenceNumbers();
  virtual std::wstring bridgeNumbers();
  // Starts or shows the session; queued by the utilities.
  virtual void activateIM(const std::wstring& contact);
  virtual void activateCollaboration(const std::wstring& contact, int kind);

  // ---- The make-session dialog's controller ----
  static constexpr unsigned long kNoView = 0xffbadbad;
  // False, with the not-connected box shown, when the client is offline.
  virtual bool verifyConnection();
  virtual void showInvalidAddressBox();
  virtual void showNotConnectedBox();
  // The new view's id, or kNoView.
  virtual unsigned long createView(unsigned long viewId, void* data);
  // Show states: 0 in front, 1 hide.
  virtual void showView(unsigned long viewId, int showState);
  virtual void destroyView(unsigned long viewId);
  virtual void removeController(unsigned long viewId);
};

// The default the context answers when no context was given one.
inline const bool kMakeSessionServicesDefaultProvided =
    ClientContext::provideDefault(&madeDefault<MakeSessionServices>);

}  // namespace Controller
}  // namespace VRQ
