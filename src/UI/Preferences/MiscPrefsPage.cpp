#include "UI/Preferences/MiscPrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/ICollapsible.h"
#include "Misc/DbgMsg.h"
#include "UI/Preferences/PreferencesCategories.h"
#include "vrqdata/MiscPrefs.h"
#include "vrqdata/TelvoxModeManager.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

namespace C = PrefsCategory;

BEGIN_MESSAGE_MAP(MiscPrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

MiscPrefsPage::MiscPrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_MISC") {}

int MiscPrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateMiscPrefsPageException>("Miscellaneous Prefs Page creation failed.", [this] {
    createChildren(
        this,
        child(ignoreThisClient_, Id::miscPrefsIgnoreDovetel, false).onClick(&MiscPrefsPage::onIgnoreDovetelClicked),
        child(ignoreNetworkContacts_, Id::miscPrefsIgnoreNetworkContact, true)
            .onClick(&MiscPrefsPage::onIgnoreNetworkContactClicked),
        child(ignoreGroup_, Id::miscPrefsGroupBoxContainer),
        child(callUser_, Id::miscPrefsCallUser, false).onClick(&MiscPrefsPage::onCallUserClicked),
        child(sendIM_, Id::miscPrefsIMUser, true).onClick(&MiscPrefsPage::onIMUserClicked),
        child(doubleClickGroup_, Id::miscPrefsDoubleClickContainer),
        child(privateDataGroup_, Id::miscPrefsPrivateDataContainer),
        child(clearPrivateData_, Id::miscPrefsClearPrivateData).onClick(&PreferencesPage::markDirty));
  });
  initUI();
  followEnabledFeatures(listening_, this);
  return 0;
}

void MiscPrefsPage::initUI() {
  const Data::MiscPrefs& misc = controller_->getMiscPrefs();
  (misc.getIgnoreButton() == 0 ? ignoreThisClient_ : ignoreNetworkContacts_).SetCheck(BST_CHECKED);
  (misc.getDoubleClickAction() == 0 ? callUser_ : sendIM_).SetCheck(BST_CHECKED);
  clearPrivateData_.setChecked(misc.getClearPrivateData());
}

void MiscPrefsPage::updateFeatureControls() {
  VRQ_TRACE_FUNCTION();
  if (GetSafeHwnd() == nullptr) return;
  const std::uint32_t features = controller_->getEnabledFeatures();
  const bool calls = (features & C::CALLS_AND_MEDIA) != 0;
  const bool im = (features & C::INSTANT_MESSAGING) != 0;
  // enable() expands what it enables and collapses what it disables.
  doubleClickGroup_.enable(im && calls);
  privateDataGroup_.enable(services_.data.ini.isClearPrivateDataEnabled());
  collapseIf(ignoreGroup_, services_.data.modes.getTelvoxMode() == 2 || !calls);
}

void MiscPrefsPage::showPage(bool show) {
  VRQ_TRACE_FUNCTION_ARGS("show=" << show);
  if (show) updateFeatureControls();
  PreferencesPage::showPage(show);
}

void MiscPrefsPage::onIgnoreDovetelClicked() {
  choose(ignoreThisClient_, {&ignoreThisClient_, &ignoreNetworkContacts_});
}
void MiscPrefsPage::onIgnoreNetworkContactClicked() {
  choose(ignoreNetworkContacts_, {&ignoreThisClient_, &ignoreNetworkContacts_});
}
void MiscPrefsPage::onCallUserClicked() { choose(callUser_, {&callUser_, &sendIM_}); }
void MiscPrefsPage::onIMUserClicked() { choose(sendIM_, {&callUser_, &sendIM_}); }
void MiscPrefsPage::commitChanges() {
  VRQ_TRACE_FUNCTION();
  if (!dirty_) return;
  controller_->getMiscPrefs().setMiscPrefsValues(ignoreThisClient_.GetCheck() == BST_CHECKED ? 0 : 1,
                                                 callUser_.GetCheck() == BST_CHECKED ? 0 : 1,
                                                 clearPrivateData_.GetCheck() == BST_CHECKED);
}

}  // namespace UI
}  // namespace VRQ
