#pragma once
// The tip of the day: a small fixed-size window showing one usage tip at a
// time, the next one on request, and whether tips come at start-up.

#include "Controls/ComponentExceptions.h"
#include "Controls/SkinButton.h"
#include "Controls/SkinCheckbox.h"
#include "Controls/SkinFrameWnd.h"
#include "Controls/SkinStatic.h"
#include "ViewKit/Views/CreationExceptions.h"
#include "ViewKit/Views/ManagedWindow.h"

namespace VRQ {
namespace Controller {
class TipOfDayController;
}
namespace UI {

class ViewManager;

class TipOfDayWindow : public ManagedWindow<SkinFrameWnd, Controller::TipOfDayController> {
 public:
  enum { NEXT_BUTTON = 6240, CLOSE_BUTTON = 6241, SHOW_AT_STARTUP_CHECKBOX = 6242, TIP_STATIC = 6243 };

  TipOfDayWindow(Controller::TipOfDayController* controller, CWnd* parent);
  ~TipOfDayWindow() override;

  bool showView(int showState) override;
  void setBounds(int x, int y, int width, int height) override;
  void doneSkinning() override;
  BOOL PreCreateWindow(CREATESTRUCT& cs) override;

  SkinCheckbox showAtStartupCheckbox_;
  SkinButton nextButton_;
  SkinButton closeButton_;
  SkinStatic tipStatic_;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnClose();
  afx_msg void onNextButtonClicked();
  afx_msg void onCloseButtonClicked();
  afx_msg void onShowAtStartupClicked();
  DECLARE_MESSAGE_MAP()

 private:
  CWnd* parent_;
  bool showAtStartup_ = false;
};

// The view manager's row for the tip of the day.
void registerTipOfDayView(ViewManager& views);

}  // namespace UI
}  // namespace VRQ
