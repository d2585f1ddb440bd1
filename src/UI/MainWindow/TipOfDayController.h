#pragma once
// The tip of the day's controller: the tips and the start-up flag come from
// the user settings; closing stores the flag and ends the view and itself.

#include <string>

#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace UI {
class ViewManager;
}
namespace Controller {

class TipOfDayController : public IController {
 public:
  using Id = Skin::ControlId;

  explicit TipOfDayController(UI::ViewManager& views);
  ~TipOfDayController() override;

  void viewAttached() override;
  void viewDetached() override;

  std::wstring getTipString(bool next);
  bool getShowTipsAtStartup();
  // Stores the flag, destroys the window and the controller (this object).
  void closeTipOfDay(bool showAtStartup);

 private:
  UI::ViewManager& views_;
};

}  // namespace Controller
}  // namespace VRQ
