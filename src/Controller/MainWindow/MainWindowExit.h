#pragma once
// The exit part of the main controller: exit, suspend and resume, and the
// list told of the exit's steps.

#include "Controller/MainWindow/MainWindowEvents.h"
#include "Misc/HandlerList.h"

namespace VRQ {
namespace Controller {

class MainWindowExit {
 public:
  using IExitEventHandler = MainWindowEvents::IExitEventHandler;

  virtual bool exit(bool showExitDlg, bool endingSession, bool networkStopFlag) = 0;
  virtual void suspend() = 0;
  virtual void resume() = 0;
  virtual bool exiting() const = 0;

  VRQ::HandlerList<IExitEventHandler> exitEventHandlers_;

 protected:
  MainWindowExit() = default;
  ~MainWindowExit() = default;
};

}  // namespace Controller
}  // namespace VRQ
