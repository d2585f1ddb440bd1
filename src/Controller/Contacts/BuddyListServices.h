#pragma once
// What the buddy-list controllers ask of the rest of the client: the view
// manager's windows, the message boxes and the session starts. The program
// uses the default, over the view manager and the message boxes; tests put
// in their own to see what a controller asked for.

#include "Controller/Context/ClientContext.h"
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "vrqdata/Directory.h"

namespace VRQ {
class Functor;
namespace Net {
class MlppResourcePriority;
}
namespace Controller {

class IController;
class MakeSessionServices;

class BuddyListServices {
 public:
  static constexpr unsigned long kNoView = 0xffbadbad;

  // The session starts go through `sessions`; without one, through the
  // installed context's (the default record and tests' fakes of the views).
  explicit BuddyListServices(MakeSessionServices* sessions = nullptr) : sessions_(sessions) {}
  virtual ~BuddyListServices();

  // ---- The view manager ----
  // The new view's id, or kNoView when none was created.
  virtual unsigned long createView(unsigned long viewId, void* data);
  // Show states: 0 in front, 1 hide, 2 minimise, 3 maximise.
  virtual void showView(unsigned long viewId, int showState);
  virtual void destroyView(unsigned long viewId);
  // Closes the view as its close box does.
  virtual void closeView(unsigned long viewId);
  virtual void removeController(unsigned long viewId);
  // Destroys the view and, unless its controller outlives it (the network
  // library still calls the controller), takes the controller off the view
  // manager. True when the controller is to delete itself now. Whether it
  // outlives the view is asked once the view is gone, since the view's going
  // is what tells the controller.
  bool releaseView(unsigned long viewId, const std::function<bool()>& controllerOutlivesView = {});
  virtual bool canOpenMoreSmsWindows();
  // Runs the dialog modally over `data`; its result, -1 when it did not run.
  virtual int showModalDialog(unsigned long dialogId, IController* parent, void* data);

  // ---- Boxes; texts and titles may be text keys ----
  // Types 0 OK, 1 OK/Cancel, 2 Yes/No; icons 0 warning, 1 information, 2
  // question, 3 error; answers 0 OK, 1 Cancel, 2 Yes, 3 No; -1 not shown.
  virtual int messageBox(IController* parent, const std::wstring& text, const std::wstring& title, int type,
                         int icon);
  // The same with a check box (unticked at first); `checked` is its state
  // when the box closed.
  virtual int messageBox(IController* parent, const std::wstring& text, const std::wstring& title, int type, int icon,
                         const std::wstring& checkBoxText, bool& checked);
  // Queued; a box of the same non-zero key already showing is not shown twice.
  virtual void infoBox(const std::wstring& text, const std::wstring& title, int icon, int key);
  virtual void showNotConnectedBox();
  virtual void showInvalidAddressBox();
  // The connection's state; when down, the not-connected box was shown.
  virtual bool verifyConnection();
  // The directory holds `maximum` contacts: no more can be added (signed
  // out: none can be added at all).
  void showTooManyContactsBox(IController* parent, int maximum);

  // ---- Sessions with a party ----
  // 1 not connected, 2 no callable address, 4 an IM plug-in takes the
  // address; otherwise the outcome of placing the call. `destination` 0 the
  // SIP address, 1 home, 2 business, 3 mobile, 4 pager, 5 fax.
  virtual int makePhoneCall(const std::wstring& address, IController* parent,
                            const VRQ::Net::MlppResourcePriority& priority, int destination);
  virtual void makeInstantMessage(const std::wstring& address);
  virtual void makeBroadcastInstantMessage(const std::vector<std::wstring>& addresses);
  virtual void transferFile(const std::wstring& address);
  virtual void sendWebPage(const std::wstring& address);
  virtual void shareWhiteBoard(const std::wstring& address);
  virtual void transferClipboard(const std::wstring& address);
  // Asks the contact's presence once, in a window of its own; false when
  // no window could be made.
  virtual bool requestInstantPresence(const VRQ::Data::Directory::Contact& contact);
  // One e-mail to all of them.
  virtual void sendEmail(const std::list<std::wstring>& addresses);
  // Runs the work later, from the queue where modal dialogs may run: a
  // question that follows a notification is not asked inside it.
  virtual void queueModal(const VRQ::Functor& work);

 private:
  MakeSessionServices* sessions_;
};

// The default the context answers when no context was given one.
inline const bool kBuddyListServicesDefaultProvided = ClientContext::provideDefault(&madeDefault<BuddyListServices>);

}  // namespace Controller
}  // namespace VRQ
