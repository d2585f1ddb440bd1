#include "UI/Preferences/MSOfficePrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Misc/BrowserUtils.h"
#include "Misc/DbgMsg.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/MSOfficePrefs.h"
#include "vrqdata/PreferencesManager.h"
#include "vrqdata/UserSettings.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(MSOfficePrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

MSOfficePrefsPage::MSOfficePrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_MSOFFICE") {}

int MSOfficePrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateMSOfficePrefsPageException>("MS Office Prefs Page creation failed.", [this] {
    createChildren(this, child(quintars_, Id::msOfficePrefsQuintarsCheck).onClick(&PreferencesPage::markDirty),
                   child(quintarsGroup_, Id::msOfficePrefsQuintarsContainer),
                   child(outlookGroup_, Id::msOfficePrefsOutlookIntegrationContainer),
                   child(enablePlugin_, Id::msOfficePrefsEnableOutlookPluginCheck)
                       .onClick(&MSOfficePrefsPage::onEnablePluginClicked),
                   child(hideDirectory_, Id::msOfficePrefsHideDirectoryCheck).onClick(&PreferencesPage::markDirty),
                   child(startOutlook_, Id::msOfficePrefsStartOutlookCheck).onClick(&PreferencesPage::markDirty));
  });
  // Filled each time the page is shown.
  return 0;
}

void MSOfficePrefsPage::showPage(bool show) {
  VRQ_TRACE_FUNCTION_ARGS("show=" << show);
  if (show) initUI();
  PreferencesPage::showPage(show);
}

void MSOfficePrefsPage::initUI() {
  const Data::MSOfficePrefs& office = controller_->getMSOfficePrefs();
  if (office.getQuintarsValue()) quintars_.setChecked(true);
  // The web client runs without Outlook beside it.
  if (services_.data.prefs.getUserSettings().isNivoMode()) {
    outlookGroup_.collapse();
    return;
  }
  outlookGroup_.uncollapse();
  if (office.getEnableOutlookPlugin()) {
    enablePlugin_.setChecked(true);
    hideDirectory_.setChecked(office.getEnableHideDirectory());
    startOutlook_.setChecked(office.getEnableStartOutlookPlugin());
  } else {
    hideDirectory_.EnableWindow(FALSE);
    startOutlook_.EnableWindow(FALSE);
  }
}

void MSOfficePrefsPage::onEnablePluginClicked() {
  VRQ_TRACE_FUNCTION();
  const bool checked = enablePlugin_.GetCheck() == BST_CHECKED;
  if (checked && !canRegisterOutlookPlugin32() && !canRegisterOutlookPlugin64()) {
    messageBox(controller_, L"PREFERENCES_MSOFFICE_NO_OUTLOOK", L"PREFERENCES_MSOFFICE_ERROR_TITLE", kOk, kErrorIcon);
    enablePlugin_.setChecked(false);
    return;
  }
  dirty_ = true;
  hideDirectory_.EnableWindow(checked ? TRUE : FALSE);
  startOutlook_.EnableWindow(checked ? TRUE : FALSE);
}

void MSOfficePrefsPage::commitChanges() {
  VRQ_TRACE_FUNCTION();
  if (!dirty_) return;
  // The dependent boxes as they show, disabled or not.
  controller_->getMSOfficePrefs().setMSOfficePrefsValues(
      quintars_.GetCheck() == BST_CHECKED, enablePlugin_.GetCheck() == BST_CHECKED,
      hideDirectory_.GetCheck() == BST_CHECKED, startOutlook_.GetCheck() == BST_CHECKED);
}

}  // namespace UI
}  // namespace VRQ
