#pragma once
// The UI recorder's controller: switches recording on and off (the input
// hooks and the data library's script generator) and closes the recorder.

#include "Skin/ControlIds.h"
#include "ViewKit/Dialogs/UIRecorderHooks.h"
#include "ViewKit/Views/IController.h"

namespace VRQ {
namespace UI {
class ViewManager;
}
namespace Controller {

class UIRecorderController : public IController, private UI::IUIRecordSink {
 public:
  using Id = Skin::ControlId;

  // `views` outlives the controller; it registers and removes it.
  explicit UIRecorderController(UI::ViewManager& views);
  // Removes both hooks.
  ~UIRecorderController() override;

  void viewAttached() override;
  void viewDetached() override;

  void startRecording();
  void stopRecording();
  // Destroys the recorder window, cancels what the generator still holds
  // and deletes this controller.
  void close();
  bool isCurrentlyRecording() const { return recording_; }

 private:
  void logKeyboard(const std::string& text) override;
  void logMouse(const UI::MouseRecord& click) override;

  UI::ViewManager& views_;
  bool recording_ = false;
};

}  // namespace Controller
}  // namespace VRQ
