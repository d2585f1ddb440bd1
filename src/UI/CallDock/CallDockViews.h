#pragma once
// What the call dock asks of the view manager: the video windows it opens
// and closes with itself, the main window it brings forward for a call, and whether a
// full-screen video keeps it back. The
// program uses the default, over the view manager; tests put in their own.

class CWnd;

#include "Controller/Context/ClientContext.h"

namespace VRQ {
namespace UI {

class CallDockViews {
 public:

  virtual ~CallDockViews();
  virtual void createView(unsigned long viewId);
  // The view and then its controller.
  virtual void destroyView(unsigned long viewId);
  // Show states: 0 in front, 1 hide, 2 minimise, 3 maximise.
  virtual void showView(unsigned long viewId, int showState);
  // Null while there is none.
  virtual CWnd* getMainWindow();
  virtual void applyAlwaysOnTop(CWnd* window);
  // A call's remote video is shown full screen: nothing may cover it.
  virtual bool fullScreenVideoShown();
};

// The default the context answers when no context was given one.
inline const bool kCallDockViewsDefaultProvided =
    Controller::ClientContext::provideDefault(&Controller::madeDefault<CallDockViews>);

}  // namespace UI
}  // namespace VRQ
