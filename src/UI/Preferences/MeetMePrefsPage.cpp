#include "UI/Preferences/MeetMePrefsPage.h"

#include "Controller/MainWindow/PreferencesController.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/MessageBoxTypes.h"
#include "vrqdata/MeetMePrefs.h"
#include "vrqmisc/KeswinIni.h"
#include "vrqmisc/SecureWString.h"

namespace VRQ {
namespace UI {

BEGIN_MESSAGE_MAP(MeetMePrefsPage, PreferencesPage)
ON_WM_CREATE()
END_MESSAGE_MAP()

MeetMePrefsPage::MeetMePrefsPage(Controller::PreferencesController* controller, const PreferencesServices& services)
    : PreferencesPage(controller, services, L"PREFERENCES_MEETME") {
  VRQ_TRACE_FUNCTION();
  if (controller == nullptr) VRQ_TRACE_ERROR("Initialized MeetMePrefsPage with a NULL controller");
}

MeetMePrefsPage::~MeetMePrefsPage() { VRQ_TRACE_FUNCTION(); }

int MeetMePrefsPage::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (PreferencesPage::OnCreate(cs) == -1) return -1;
  createControlsOrFail<CreateMeetMePrefsPageException>("MeetMe Prefs Page creation failed.", [this] {
    // A secret: never shown in clear.
    pinEdit_.changeStyle(0, ES_PASSWORD);
    createChildren(this, child(pinStatic_, PIN_STATIC, SkinStatic::TYPE_TEXT), child(pinEdit_, PIN_EDIT));
  });
  initUI();
  return 0;
}

void MeetMePrefsPage::initUI() {
  VRQ_TRACE_FUNCTION();
  if (controller_ == nullptr) return;
  const SelfCleanWString pin = controller_->getMeetMePrefs().getChairPin();
  pinEdit_.SetWindowText(pin.c_str());
  pinEdit_.SetModify(FALSE);
}

void MeetMePrefsPage::updateDirty() {
  if (pinEdit_.GetSafeHwnd() != nullptr && pinEdit_.GetModify()) dirty_ = true;
}

bool MeetMePrefsPage::validateData(ConflictSet&) {
  VRQ_TRACE_FUNCTION();
  std::wstring typed = windowTextOf(pinEdit_);
  const bool valid = Data::MeetMePrefs::validatePin(typed);
  wipeString(typed);
  if (valid) return true;
  const Data::KeswinIni& ini = services_.data.ini;
  const int shortest = ini.getMeetMePinLengthMin();
  const int longest = ini.getMeetMePinLengthMax();
  const std::wstring message =
      shortest == longest ? formatString(Data::text(L"PREFERENCES_MEETME_ERRPIN_FIXED"), longest)
                          : formatString(Data::text(L"PREFERENCES_MEETME_ERRPIN_RANGE"), shortest, longest);
  messageBox(controller_, message, L"PREFERENCES_MEETME_ERRTITLE", kOk, kErrorIcon);
  return false;
}

void MeetMePrefsPage::commitChanges() {
  VRQ_TRACE_FUNCTION();
  if (controller_ == nullptr || pinEdit_.GetSafeHwnd() == nullptr) return;
  std::wstring typed = windowTextOf(pinEdit_);
  std::wstring trimmed = trim(typed);
  controller_->getMeetMePrefs().setMeetMePrefsValues(SelfCleanWString(trimmed));
  wipeString(typed);
  wipeString(trimmed);
}

}  // namespace UI
}  // namespace VRQ
