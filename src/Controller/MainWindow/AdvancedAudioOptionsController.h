#pragma once
// The advanced audio options (AGC, the microphone boost, the echo reducer)
// for one showing of their dialog: the audio page lends its record, the
// controller writes the choices into it and tells whether any changed.

#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace Controller {

// The audio page's values and which of them the dialog may change.
struct AdvancedAudioOptions {
  bool useAGC = false;
  bool disableMicBoost = false;
  bool showAGC = false;
  bool showMicBoost = false;
  bool useEchoReducer = false;
  bool showEchoReducer = false;
};

class AdvancedAudioOptionsController : public IController {
 public:
  // `options` outlives the dialog (the page's stack); null is logged.
  explicit AdvancedAudioOptionsController(AdvancedAudioOptions* options);

  void setAdvancedAudioOptionsAGC(bool use);
  bool isHaveAdvancedAudioOptionsAGC() const;
  void setAdvancedAudioOptionsNoMicBoost(bool disable);
  bool isDisabledAdvancedAudioOptionsMicBoost() const;
  void setAdvancedAudioOptionsUseEchoReducer(bool use);
  bool isUsedAdvancedAudioOptionsEchoReducer() const;
  // The value differs from the one the dialog opened with.
  bool isHaveAGCDirty() const;
  bool isHaveMicBoostDirty() const;
  bool isHaveUseEchoReducerDirty() const;
  // The group may not be changed: its box is disabled.
  bool collapseAGCGroup() const;
  bool collapseMicBoostGroup() const;
  bool collapseEchoReducerGroup() const;

  void viewAttached() override {}
  void viewDetached() override {}

 private:
  AdvancedAudioOptions* options_;
  AdvancedAudioOptions fallback_;
  bool initialAGC_;
  bool initialNoMicBoost_;
  bool initialEchoReducer_;
};

}  // namespace Controller
}  // namespace VRQ
