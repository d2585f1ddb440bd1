#pragma once
// The application's receiver of failed program-link starts: it tells the
// user, in an information box shown from the UI action queue, which program
// could not be started.

#include <string>

#include "Skin/IExeLauncherEvents.h"

namespace VRQ {

class ActionQueue;

class ExeLauncherEventsHelper : public UI::IExeLauncherEvents {
 public:
  // The box is queued on `uiQueue`; with null, on the skin globals' UI
  // action queue as it is at the time of the failure.
  explicit ExeLauncherEventsHelper(ActionQueue* uiQueue = nullptr);

  void onLaunchFailed(const std::wstring& path) override;

 private:
  ActionQueue* uiQueue_;
};

}  // namespace VRQ
