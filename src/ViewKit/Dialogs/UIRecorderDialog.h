#pragma once
// The UI recorder's window: a warning that input is recorded as plain text
// (never what goes into password fields), and Start Recording, Stop
// Recording and Cancel. Stop and Cancel, like the close button, end the
// window through its controller.

#include "Controls/SkinButton.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinStatic.h"
#include "Misc/VRQException.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class UIRecorderController;
}
namespace UI {

class ViewManager;

class UIRecorderDialog : public ManagedWindow<SkinFrameWnd, Controller::UIRecorderController> {
 public:
  enum { VIEW_ID = 6389, START_BUTTON = 6390, STOP_BUTTON = 6391, CANCEL_BUTTON = 6392, WARNING_STATIC = 6393 };

  // Creates the system window; the view factory skins it.
  explicit UIRecorderDialog(Controller::UIRecorderController* controller);
  // Tells the controller its view is gone.
  ~UIRecorderDialog() override;

  void doneSkinning() override;
  bool showView(int state) override;

  void updateAll();
  void updateStartRecordingButton(bool enabled);
  void updateStopRecordingButton(bool enabled);
  // Ends the window through its controller.
  void close();

  SkinStatic warningStatic_;
  SkinButton startButton_;
  SkinButton stopButton_;
  SkinButton cancelButton_;

 protected:
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  afx_msg void OnClose();
  afx_msg void onStartRecordingButtonClicked();
  afx_msg void onStopRecordingButtonClicked();
  afx_msg void onCancelButtonClicked();
  afx_msg LRESULT onCloseRequest(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

 private:
  // The window goes once the click that asked for it is over: the clicked
  // button's own code still runs when its parent hears of the click.
  void requestClose();
};

// Lets the view manager make the recorder and its controller (one of each).
void registerUIRecorderView(ViewManager& views);
// Shows the one recorder window, making it first when there is none.
void openUIRecorder(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
