#pragma once
// The display page: start as a tray icon only, keep the windows on top of
// all others, and how long the pointer rests before a tool tip shows. The
// page only stores the values; the view manager follows the stored ones.

#include "Controls/SkinCheckbox.h"
#include "Controls/SkinSlider.h"
#include "Misc/VRQException.h"
#include "UI/Preferences/PreferencesPage.h"
#include "ViewKit/Views/CreationExceptions.h"

namespace VRQ {
namespace UI {

class DisplayPrefsPage : public PreferencesPage {
 public:
  enum { VIEW_ID = 5651, START_IN_TRAY = 5652, ALWAYS_ON_TOP = 5653, TOOLTIPS_DELAY = 5654 };

  DisplayPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services);

  void commitChanges() override;
  void updateDirty() override;
  // Fills the controls from the stored values; again after the window is
  // skinned, which laid the slider out anew.
  void initUI();

  SkinCheckbox startInTray_;
  SkinCheckbox alwaysOnTop_;
  SkinSlider toolTipsDelay_;


 protected:
  afx_msg int OnCreate(LPCREATESTRUCT cs);
  DECLARE_MESSAGE_MAP()
};

}  // namespace UI
}  // namespace VRQ
