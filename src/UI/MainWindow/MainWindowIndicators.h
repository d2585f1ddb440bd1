#pragma once
// Two small displays beside the tray: the desk phone's connection on its
// two indicator buttons, and the check mark on the feature button of the
// view docked in the main window.

#include <windows.h>

#include "Skin/ControlIds.h"

namespace VRQ {
namespace UI {

class IMainWindowControls;

class MainWindowIndicators {
 public:
  using Id = Skin::ControlId;

  class Host {
   public:
    virtual void updateK700xButtons() = 0;
    virtual void onDoNotDisturbStateChanged(bool isActive, bool isAllowed) = 0;
    virtual bool hasToggleButtons() = 0;
    // Repaints the main window now.
    virtual void updateWindow() = 0;

   protected:
    ~Host() = default;
  };

  MainWindowIndicators(IMainWindowControls& controls, Host& host) : controls_(controls), host_(host) {}

  // The desk phone's state as the network library numbers it: 0 to 2
  // connecting, 3 and 4 connected, anything above not connected.
  void onDeskPhoneStateChanged(unsigned state);
  // Checks the feature button of the docked view (0: none), unchecking the
  // one checked before.
  void checkFeatureButton(int viewId);
  // The control id of the checked feature button, 0 when none.
  UINT checkedFeatureButton() const { return checked_; }

 private:
  IMainWindowControls& controls_;
  Host& host_;
  UINT checked_ = 0;
};

}  // namespace UI
}  // namespace VRQ
