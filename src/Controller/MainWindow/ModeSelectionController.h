#pragma once
// The choice of the Telvox mode when the service offers several: the modes
// offered, the mode chosen (the remembered one at first) and whether it is
// taken without asking next time. applyMode stores the choice and switches.

#include "Skin/ControlIds.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Controller {

class ModeSelectionController : public IController {
 public:
  static constexpr unsigned long kViewId = Skin::ControlId::modeSelectionWindowID;
  // What the dialog ends with.
  enum Result { Applied = 0, Closed = 1 };

  ModeSelectionController();

  void viewAttached() override;
  void viewDetached() override;

  // Bit n: mode n is offered; Standard alone when the manager offers none.
  unsigned getAvailableModes() const { return availableModes_; }
  int getMode() const { return mode_; }
  void setMode(int mode) { mode_ = mode; }
  bool getAutoChooseMode() const { return autoChoose_; }
  void setAutoChooseMode(bool autoChoose) { autoChoose_ = autoChoose; }
  // Remembers the mode and the automatic choice, then switches to the mode.
  void applyMode();

 private:
  unsigned availableModes_;
  bool autoChoose_;
  int mode_;
};

}  // namespace Controller
}  // namespace VRQ
