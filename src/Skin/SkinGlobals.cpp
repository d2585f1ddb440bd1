/*
 * Holds values that one part of the program sets and the skin code reads later, in an object
 * obtained through the current Runtime. The setters store plain pointers, so whatever is handed in
 * must outlive its use through the getters. A pointer getter returns null until its setter has
 * stored something, so set the values before running code that depends on them.
 */
#include "Skin/SkinGlobals.h"
#include "Misc/Runtime.h"

#include "Misc/VRQException.h"

namespace VRQ {
namespace Skin {

SkinGlobals& SkinGlobals::instance() {
  return VRQ::Misc::Runtime::current().object<SkinGlobals>([] { return new SkinGlobals; });
}

SkinGlobals::SkinGlobals()
    : toolTipDelay_(-1),
      nextDynamicId_(0),
      actionQueue_(nullptr),
      linkInterpreter_(nullptr),
      defaultExeLauncherEventSink_(nullptr),
      authenticator_(nullptr) {}

void SkinGlobals::setAuthenticator(IAuthenticator* authenticator) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(authenticator);
  if (authenticator) authenticator_ = authenticator;
}

IAuthenticator* SkinGlobals::getAuthenticator() { return authenticator_; }

void SkinGlobals::setActionQueue(ActionQueue* actionQueue) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(actionQueue);
  if (actionQueue) actionQueue_ = actionQueue;
}

ActionQueue* SkinGlobals::getActionQueue() { return actionQueue_; }

void SkinGlobals::setDefaultExeLauncherEventSink(UI::IExeLauncherEvents* eventsink) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(eventsink);
  if (eventsink) defaultExeLauncherEventSink_ = eventsink;
}

UI::IExeLauncherEvents* SkinGlobals::getDefaultExeLauncherEventSink() { return defaultExeLauncherEventSink_; }

void SkinGlobals::setLinkInterpreter(BaseStringInterpreter* interpreter) { linkInterpreter_ = interpreter; }

BaseStringInterpreter* SkinGlobals::getLinkInterpreter() { return linkInterpreter_; }

void SkinGlobals::setStartDynamicId(int id) { nextDynamicId_ = id; }

int SkinGlobals::generateDynamicId() {
  // Hands out the value before the increment: after setStartDynamicId(100) the calls return 100,
  // 101, 102. A later start at or below an id already given makes ids repeat.
  return nextDynamicId_++;
}

void SkinGlobals::setToolTipDelay(int delay) {
  VRQ_TRACE_FUNCTION();
  VRQ_TRACE(DbgMsg::EntryId, "delay=" << delay);
  toolTipDelay_ = delay;
}

int SkinGlobals::getToolTipDelay() { return toolTipDelay_; }

}  // namespace Skin
}  // namespace VRQ
