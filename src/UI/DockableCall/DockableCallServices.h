#pragma once
// What a docked call reads from the rest of the client beyond what a session
// window reads: the main window it comes forward with, the two client-ini
// switches of docked calls and the video preferences. Tests give their own.

#include <windows.h>

#include "UI/Session/SessionWindowServices.h"

namespace VRQ {
namespace UI {

class IDockClient;
class IManagedView;

class DockableCallServices : public SessionWindowServices {
 public:
  // The main window as a managed view; null while there is none.
  virtual IManagedView* mainWindow();
  virtual HWND mainWindowHandle();
  // Whether the main window holds `dock` (the call dock) docked.
  virtual bool mainWindowHolds(IDockClient* dock);
  // Client ini: parked calls leave the dock in the paired-phone modes.
  virtual bool parkedCallsLeaveDock();
  // Client ini: the multimedia buttons even when the session reports no
  // support for them.
  virtual bool multimediaWithoutSupport();
  // Video is on in the preferences and not receive-only.
  virtual bool videoSendAllowed();
};

// The client's own.
DockableCallServices& applicationDockableCallServices();

}  // namespace UI
}  // namespace VRQ
