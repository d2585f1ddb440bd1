#include "UI/Preferences/DisplayPrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Misc/DbgMsg.h"
#include "vrqdata/DisplayPrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(DisplayPrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

DisplayPrefsPage::DisplayPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_DISPLAY") {}

int DisplayPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateDisplayPrefsPageException>("Display Prefs Page creation failed.", [this] {
    createChildren(this, child(startInTray_, START_IN_TRAY).onClick(&PreferencesPage::markDirty),
                   child(alwaysOnTop_, ALWAYS_ON_TOP).onClick(&PreferencesPage::markDirty),
                   child(toolTipsDelay_, TOOLTIPS_DELAY));
  });
  initUI();
  return 0;
}

void DisplayPrefsPage::initUI() {
  VRQ_TRACE_FUNCTION();
  const Data::DisplayPrefs& display = controller_->getDisplayPrefs();
  // Only ever checked here: a box the user unchecked stays as the user left
  // it when the window fills the page again.
  if (display.getStartInTray()) startInTray_.setChecked(true);
  if (display.getAlwaysOnTop()) alwaysOnTop_.setChecked(true);
  // The web client has no tray icon of its own to start as.
  if (services_.data.prefs.getUserSettings().isNivoMode()) startInTray_.EnableWindow(FALSE);
  int minimum = 0, maximum = 0;
  display.getMinMaxToolTipsDelay(minimum, maximum);
  toolTipsDelay_.SetRange(minimum, maximum, FALSE);
  const int step = (maximum - minimum) / 4;
  toolTipsDelay_.SetTicFreq(step);
  toolTipsDelay_.SetPageSize(step);
  toolTipsDelay_.SetPos(display.getToolTipsDelay());
  toolTipsDelay_.Invalidate();
}

void DisplayPrefsPage::updateDirty() {
  // Never cleared: a box clicked twice has been changed all the same.
  if (toolTipsDelay_.GetPos() != controller_->getDisplayPrefs().getToolTipsDelay()) dirty_ = true;
}

void DisplayPrefsPage::commitChanges() {
  VRQ_TRACE_FUNCTION();
  if (!dirty_) return;
  controller_->getDisplayPrefs().setDisplayPrefsValues(startInTray_.GetCheck() == BST_CHECKED,
                                                       alwaysOnTop_.GetCheck() == BST_CHECKED,
                                                       toolTipsDelay_.GetPos());
}

}  // namespace UI
}  // namespace VRQ
