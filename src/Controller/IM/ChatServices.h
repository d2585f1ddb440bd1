#pragma once
// What the chat-room controllers ask of the rest of the client beyond the
// network library: the modal dialogs and the queue they may run from, the
// session log, the user's own address and the pop-up preference. The program
// uses the default; tests put in their own.

#include "Controller/Context/ClientContext.h"
#include <mutex>
#include <set>
#include <string>

namespace VRQ {
class ActionQueue;
class Functor;
namespace Controller {

class IController;

class ChatServices {
 public:
  // The queue modal dialogs may run from (the shell sets it at start).
  static void setModalQueue(ActionQueue* queue);

  virtual ~ChatServices();

  // The dialog's result; -1 when it could not run or was aborted.
  virtual int showModalDialog(unsigned long viewId, IController* owner, void* data);
  virtual bool hasPendingModals(IController* owner);
  virtual void abortModalDialogs(IController* owner);
  // Runs `step` later from the queue modal dialogs may run from.
  virtual void queueModalStep(const Functor& step, int priority);
  // A collaboration with `address` in the recent lists.
  virtual void addCollabLogEntry(const std::wstring& address);
  virtual std::wstring userSipAddress();
  // The IM preferences' pop-up mode: 0 flashes the window, else it comes up.
  virtual int popUpMode();

  // ---- Moving a conversation on ----
  // Whether the service forbids chat sessions (privacy enabled). The service
  // package does not say yet: allowed.
  virtual bool privacyForbidsChat();
  virtual std::wstring userName();
  // 0 to 32767, as the C library's rand.
  virtual int random();
  // Treats the party's further messages as conference events, in this run
  // and later ones (the profile's conference addresses).
  virtual void routeToConference(const std::wstring& address);
  virtual bool routedToConference(const std::wstring& address);
};

// The default the context answers when no context was given one.
inline const bool kChatServicesDefaultProvided = ClientContext::provideDefault(&madeDefault<ChatServices>);

}  // namespace Controller
}  // namespace VRQ
