#pragma once
// What the call dock needs of a call docked in it: the docked call view
// implements this beside its IDockClient face, and tells the dock what its
// row shows through IDockInfoChanged whenever its party, session or call
// status changes.

#include <string>

namespace VRQ {
namespace Controller {
class CallController;
}
namespace UI {

class CallDock;
class CallView;
class IDockedCall;

class IDockInfoChanged {
 public:
  virtual void onDockInfoChanged(IDockedCall* call, int callStatus, const std::wstring& displayName,
                                 bool conference) = 0;

 protected:
  virtual ~IDockInfoChanged() = default;
};

class IDockedCall {
 public:
  // False while the call is parked and must leave the dock.
  virtual bool keepInDock() = 0;
  virtual void setKeepInDock(bool keep) = 0;
  // 0 an ordinary call; 1 and 2 the two kinds of call offered for pickup.
  virtual int getPickupCallType() = 0;
  virtual bool isParkedCall() = 0;
  virtual bool getCurrentConferenceStatus() = 0;
  // The call status (the call controller's values).
  virtual int getCurrentDisplayStatus() = 0;
  virtual std::wstring getCurrentDisplayName() = 0;
  // The status text; may be empty.
  virtual std::wstring getCurrentStatus() = 0;
  // The call panel and its controller; either may be null.
  virtual CallView* getCallView() = 0;
  virtual Controller::CallController* getCallController() = 0;
  // The dock that holds the call, or null.
  virtual void setCallDock(CallDock* dock) = 0;
  virtual void addDockInfoListener(IDockInfoChanged* listener) = 0;
  virtual void removeDockInfoListener(IDockInfoChanged* listener) = 0;
  virtual bool hasDockInfoListener(IDockInfoChanged* listener) = 0;

 protected:
  virtual ~IDockedCall() = default;
};

}  // namespace UI
}  // namespace VRQ
