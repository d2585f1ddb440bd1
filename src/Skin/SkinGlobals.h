#pragma once
// What the program hands the skinned controls that they cannot find
// themselves: the UI action queue, the authenticator of URL-fetching
// controls, the link interpreter, the default exe-launcher event sink, the
// counter of the ids of controls the skin creates, and the tooltip delay.
// Only pointers and numbers; nothing here is owned.

namespace VRQ {

class ActionQueue;
class BaseStringInterpreter;
class IAuthenticator;

namespace UI {
class IExeLauncherEvents;
}

namespace Skin {

class SkinGlobals {
 public:
  static SkinGlobals& instance();

  // Fresh values: no pointers, delay -1, ids from 0. The program uses
  // instance(); separate objects are for tests.
  SkinGlobals();
  SkinGlobals(const SkinGlobals&) = delete;
  SkinGlobals& operator=(const SkinGlobals&) = delete;

  // Null is refused with an assertion report; the old value stays.
  void setAuthenticator(IAuthenticator* authenticator);
  IAuthenticator* getAuthenticator();
  void setActionQueue(ActionQueue* actionQueue);
  ActionQueue* getActionQueue();
  void setDefaultExeLauncherEventSink(UI::IExeLauncherEvents* eventsink);
  UI::IExeLauncherEvents* getDefaultExeLauncherEventSink();

  // Null is accepted.
  void setLinkInterpreter(BaseStringInterpreter* interpreter);
  BaseStringInterpreter* getLinkInterpreter();

  // Consecutive ids from the last start given; not thread-safe, UI thread only.
  void setStartDynamicId(int id);
  int generateDynamicId();

  void setToolTipDelay(int delay);
  int getToolTipDelay();

 private:
  int toolTipDelay_;
  int nextDynamicId_;
  ActionQueue* actionQueue_;
  BaseStringInterpreter* linkInterpreter_;
  UI::IExeLauncherEvents* defaultExeLauncherEventSink_;
  IAuthenticator* authenticator_;
};

}  // namespace Skin
}  // namespace VRQ
