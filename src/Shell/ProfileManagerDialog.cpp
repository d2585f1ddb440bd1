#include "Shell/ProfileManagerDialog.h"

#include <mfc/MessageBox.h>

#include "Controller/MainWindow/ProfileManagerController.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "Shell/DialogLayout.h"
#include "Shell/ProfileNameDialogs.h"
#include "Shell/VRQApp.h"
#include "vrqmisc/ProfilesManager.h"

namespace VRQ {
namespace UI {

namespace {

using VRQ::Data::text;

const UINT kTextFormat = DT_WORDBREAK | DT_LEFT | DT_TOP | DT_NOCLIP | DT_EXTERNALLEADING;

}  // namespace

void registerProfileManagerClass(const wchar_t* className) {
  WNDCLASSW wc{};
  if (GetClassInfoW(nullptr, className, &wc)) return;
  GetClassInfoW(nullptr, L"#32770", &wc);
  wc.lpszClassName = className;
  AfxRegisterClass(&wc);
}

BEGIN_MESSAGE_MAP(ProfileManagerDialog, CDialog)
  ON_WM_PAINT()
  ON_WM_TIMER()
  ON_BN_CLICKED(kNewButton, &ProfileManagerDialog::onNewButtonClicked)
  ON_BN_CLICKED(kRenameButton, &ProfileManagerDialog::onRenameButtonClicked)
  ON_BN_CLICKED(kDeleteButton, &ProfileManagerDialog::onDeleteButtonClicked)
  ON_BN_CLICKED(kExitButton, &ProfileManagerDialog::onExitButtonClicked)
  ON_BN_CLICKED(kLaunchButton, &ProfileManagerDialog::onLaunchButtonClicked)
  ON_LBN_SELCHANGE(kProfileList, &ProfileManagerDialog::onProfileSelChange)
  ON_LBN_DBLCLK(kProfileList, &ProfileManagerDialog::onLaunchButtonClicked)
END_MESSAGE_MAP()

ProfileManagerDialog::ProfileManagerDialog(Controller::ProfileManagerController* controller,
                                           Data::ProfilesManager& profiles, CWnd* parent)
    : CDialog(IDD, parent), controller_(controller), profiles_(profiles) {
  static const bool registered = [] {
    registerProfileManagerClass(VRQApp::profileManagerClassName());
    registerProfileDialogTemplates(VRQApp::profileManagerClassName());
    return true;
  }();
  (void)registered;
}

BOOL ProfileManagerDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  profileList_.SubclassDlgItem(kProfileList, this);

  // Buttons and dialog take the width of the widest translated text.
  const int dN = fitControlToText(GetDlgItem(kNewButton), L"PROFILEMANAGER_NEW", false, true);
  const int dR = fitControlToText(GetDlgItem(kRenameButton), L"PROFILEMANAGER_RENAME", false, true);
  const int dD = fitControlToText(GetDlgItem(kDeleteButton), L"PROFILEMANAGER_DELETE", false, true);
  const int m = std::max(dN, std::max(dR, dD));
  for (UINT id : {kNewButton, kRenameButton, kDeleteButton, kTextArea}) growControlEdges(GetDlgItem(id), 0, 0, m, 0);
  for (UINT id : {kExitButton, kLaunchButton}) moveControlBy(GetDlgItem(id), m, 0);
  growControlEdges(this, 0, 0, m, 0);
  const int e = fitControlToText(GetDlgItem(kExitButton), L"PROFILEMANAGER_EXIT", true, false);
  moveControlBy(GetDlgItem(kLaunchButton), -e, 0);
  fitControlToText(GetDlgItem(kLaunchButton), L"PROFILEMANAGER_LAUNCH", true, false);
  // The names decide the width before the texts are wrapped to it.
  const bool preselected = populateProfileList();
  widenListToNames();

  SetWindowText(text(L"PROFILEMANAGER_TITLE").c_str());
  explanatoryText_ = text(L"PROFILEMANAGER_MSG1") + L"\n\n" + text(L"PROFILEMANAGER_MSG2") + L"\n\n" +
                     text(L"PROFILEMANAGER_MSG3");

  // The explanatory text goes above the list; everything below moves down.
  const int height = textHeight(explanatoryText_, kTextArea);
  countdownCaption_ = text(L"PROFILEMANAGER_TIMEOUT_MSG");
  for (UINT id : {kProfileList, kCountdownArea, kNewButton, kRenameButton, kDeleteButton}) {
    moveControlBy(GetDlgItem(id), 0, height + 10);
  }
  for (UINT id : {kExitButton, kLaunchButton}) moveControlBy(GetDlgItem(id), 0, height + 30);
  growControlEdges(this, 0, 0, 0, height + 30);
  // A translated countdown line that wraps to more lines than its area holds
  // gets the room it needs, so its number is never cut off.
  CRect countdown;
  GetDlgItem(kCountdownArea)->GetClientRect(&countdown);
  const int missing = textHeight(countdownCaption_ + L" " + countdownNumber_, kCountdownArea) - countdown.Height();
  if (missing > 0) {
    growControlEdges(GetDlgItem(kCountdownArea), 0, 0, 0, missing);
    for (UINT id : {kExitButton, kLaunchButton}) moveControlBy(GetDlgItem(id), 0, missing);
    growControlEdges(this, 0, 0, 0, missing);
  }
  CenterWindow();

  if (preselected) {
    startTimer();
  } else {
    enableProfileButtons(false);
  }
  return TRUE;
}

void ProfileManagerDialog::widenListToNames() {
  // More than this and the dialog would outgrow small screens; longer names
  // stay cut.
  const int kMostGrowth = 320;
  HDC dc = ::GetDC(profileList_.m_hWnd);
  if (dc == nullptr) return;
  HGDIOBJ previous = ::SelectObject(dc, reinterpret_cast<HFONT>(profileList_.SendMessage(WM_GETFONT, 0, 0)));
  int widest = 0;
  for (int i = 0; i < profileList_.GetCount(); ++i) {
    const std::wstring entry = listItemText(profileList_, i);
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(dc, entry.c_str(), static_cast<int>(entry.size()), &size);
    widest = std::max<int>(widest, size.cx);
  }
  ::SelectObject(dc, previous);
  ::ReleaseDC(profileList_.m_hWnd, dc);
  CRect client;
  profileList_.GetClientRect(&client);
  // The item's inset on both sides, and room for a vertical bar to come.
  const int wanted = widest + 6 + GetSystemMetrics(SM_CXVSCROLL) - client.Width();
  const int grow = std::min(std::max(wanted, 0), kMostGrowth);
  if (grow == 0) return;
  growControlEdges(&profileList_, 0, 0, grow, 0);
  for (UINT id : {kNewButton, kRenameButton, kDeleteButton, kExitButton, kLaunchButton}) {
    moveControlBy(GetDlgItem(id), grow, 0);
  }
  for (UINT id : {kTextArea, kCountdownArea}) growControlEdges(GetDlgItem(id), 0, 0, grow, 0);
  growControlEdges(this, 0, 0, grow, 0);
}

int ProfileManagerDialog::textHeight(const std::wstring& text, UINT area) {
  CRect rect;
  GetDlgItem(area)->GetClientRect(&rect);
  CClientDC dc(this);
  CFont* previous = dc.SelectObject(GetFont());
  CRect measured(0, 0, rect.Width(), 0);
  const int height = dc.DrawText(text.c_str(), static_cast<int>(text.size()), &measured, kTextFormat | DT_CALCRECT);
  dc.SelectObject(previous);
  return height;
}

bool ProfileManagerDialog::populateProfileList() {
  VRQ_ASSERT(controller_);
  if (controller_ == nullptr) return false;
  const std::vector<std::wstring> names = controller_->getAllProfileNames();
  profileList_.ResetContent();
  for (const auto& name : names) profileList_.AddString(name.c_str());
  const std::wstring last = profiles_.getLastProfile(false);
  if (names.size() < 2 || last.empty()) return false;
  for (int i = 0; i < profileList_.GetCount(); ++i) {
    if (equalsIgnoreCase(listItemText(profileList_, i), last)) {
      profileList_.SetCurSel(i);
      return true;
    }
  }
  return false;
}

void ProfileManagerDialog::startTimer() {
  if (timerId_ == 0) timerId_ = SetTimer(kCountdownTimer, 1000, nullptr);
}

void ProfileManagerDialog::stopTimer() {
  if (timerId_ == 0) return;
  KillTimer(timerId_);
  timerId_ = 0;
  GetDlgItem(kCountdownArea)->ShowWindow(SW_HIDE);
  Invalidate(TRUE);
}

void ProfileManagerDialog::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kCountdownTimer) {
    CDialog::OnTimer(nIDEvent);
    return;
  }
  if (countdownValue_ <= 0) {
    onLaunchDefaultProfile();
    return;
  }
  --countdownValue_;
  countdownNumber_ = std::to_wstring(countdownValue_);
  showCountdownTimer();
}

CRect ProfileManagerDialog::areaRect(UINT id) const {
  CRect rect;
  GetDlgItem(id)->GetWindowRect(&rect);
  ScreenToClient(&rect);
  return rect;
}

void ProfileManagerDialog::showCountdownTimer() {
  // Composed off screen and copied in one go, so nothing else repaints.
  const CRect target = areaRect(kCountdownArea);
  CClientDC dc(this);
  CDC memory;
  if (!memory.CreateCompatibleDC(&dc)) {
    VRQ_TRACE_ERROR("Could not create compatible DC");
    return;
  }
  CBitmap bitmap;
  if (!bitmap.CreateCompatibleBitmap(&dc, target.Width(), target.Height())) {
    VRQ_TRACE_ERROR("Could not create compatible bitmap.");
    return;
  }
  CBitmap* previousBitmap = memory.SelectObject(&bitmap);
  if (previousBitmap == nullptr) {
    VRQ_TRACE_ERROR("Could not select bitmap");
    return;
  }
  CFont* previousFont = memory.SelectObject(GetFont());
  CRect local(0, 0, target.Width(), target.Height());
  memory.FillSolidRect(&local, GetSysColor(COLOR_BTNFACE));
  const std::wstring line = countdownCaption_ + L" " + countdownNumber_;
  memory.DrawText(line.c_str(), static_cast<int>(line.size()), &local, kTextFormat);
  dc.BitBlt(target.left, target.top, target.Width(), target.Height(), &memory, 0, 0, SRCCOPY);
  memory.SelectObject(previousFont);
  memory.SelectObject(previousBitmap);
}

void ProfileManagerDialog::OnPaint() {
  CPaintDC dc(this);
  CFont* previous = dc.SelectObject(GetFont());
  dc.SetBkMode(TRANSPARENT);
  CRect area = areaRect(kTextArea);
  dc.DrawText(explanatoryText_.c_str(), static_cast<int>(explanatoryText_.size()), &area, kTextFormat);
  dc.SelectObject(previous);
  if (timerId_ != 0) showCountdownTimer();
}

void ProfileManagerDialog::onLaunchDefaultProfile() {
  KillTimer(timerId_);
  timerId_ = 0;
  const std::wstring last = profiles_.getLastProfile(false);
  if (last.empty()) return;
  VRQ_ASSERT(controller_);
  if (controller_ != nullptr) controller_->launchProfile(last);
  EndDialog(kLaunchButton);
}

void ProfileManagerDialog::onExitButtonClicked() {
  if (timerId_ != 0) KillTimer(timerId_);
  timerId_ = 0;
  EndDialog(IDCANCEL);
}

void ProfileManagerDialog::onProfileSelChange() {
  if (profileList_.GetCurSel() == LB_ERR) return;
  enableProfileButtons(true);
  stopTimer();
}

void ProfileManagerDialog::onLaunchButtonClicked() {
  const std::wstring name = getSelectedProfileName();
  if (name.empty()) return;
  VRQ_ASSERT(controller_);
  if (controller_ != nullptr) controller_->launchProfile(name);
  EndDialog(kLaunchButton);
}

void ProfileManagerDialog::onNewButtonClicked() {
  stopTimer();
  NewProfileDialog prompt(this);
  if (prompt.DoModal() != IDOK || prompt.name_.empty()) return;
  VRQ_ASSERT(controller_);
  if (controller_ == nullptr) return;
  try {
    controller_->newProfileName(prompt.name_);
  } catch (const Controller::ProfileAlreadyExistsException&) {
    showProfileErrorBox(L"PROFILEMANAGER_NEWERR_TITLE", L"PROFILEMANAGER_NEWERR_MSG", prompt.name_);
    return;
  } catch (const Controller::CreateProfileException&) {
    showProfileErrorBox(L"PROFILEMANAGER_INVALIDNAMEERR_TITLE", L"PROFILEMANAGER_INVALIDNAMEERR_MSG", prompt.name_);
    return;
  }
  profileList_.SetCurSel(profileList_.AddString(prompt.name_.c_str()));
  enableProfileButtons(true);
}

void ProfileManagerDialog::onRenameButtonClicked() {
  stopTimer();
  const std::wstring oldName = getSelectedProfileName();
  RenameProfileDialog prompt(oldName, this);
  if (prompt.DoModal() != IDOK || prompt.newName_.empty()) return;
  VRQ_ASSERT(controller_);
  if (controller_ == nullptr) return;
  try {
    controller_->renameProfile(oldName, prompt.newName_);
  } catch (const Controller::ProfileAlreadyExistsException&) {
    // Titled as New's box: the profile is not in use, its new name is taken.
    showProfileErrorBox(L"PROFILEMANAGER_NEWERR_TITLE", L"PROFILEMANAGER_EXISTSERR_MSG", prompt.newName_);
    return;
  } catch (const Controller::ProfileInUseException&) {
    showProfileErrorBox(L"PROFILEMANAGER_RENAMEERR_TITLE", L"PROFILEMANAGER_RENAMEERR_MSG", oldName);
    return;
  } catch (const Controller::RenameProfileException&) {
    showProfileErrorBox(L"PROFILEMANAGER_INVALIDNAMEERR_TITLE", L"PROFILEMANAGER_INVALIDNAMEERR_MSG", oldName);
    return;
  }
  removeEntry(oldName);
  if (profileList_.GetCurSel() == LB_ERR) enableProfileButtons(false);
  profileList_.AddString(prompt.newName_.c_str());
}

void ProfileManagerDialog::onDeleteButtonClicked() {
  stopTimer();
  const std::wstring name = getSelectedProfileName();
  const std::wstring question = formatString(text(L"PROFILEMANAGER_DELCONF_MSG"), name.c_str());
  if (MessageBoxW(m_hWnd, question.c_str(), text(L"PROFILEMANAGER_DELCONF_TITLE").c_str(),
                  MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
    return;
  }
  VRQ_ASSERT(controller_);
  if (controller_ == nullptr) return;
  try {
    controller_->deleteProfile(name);
  } catch (const Controller::ProfileInUseException&) {
    showProfileErrorBox(L"PROFILEMANAGER_DELERR_TITLE", L"PROFILEMANAGER_DELERR_MSG", name);
    return;
  } catch (const Controller::DeleteProfileException&) {
    showProfileErrorBox(L"PROFILEMANAGER_DELERR_TITLE", L"PROFILEMANAGER_DELERR_MSG", name);
    return;
  } catch (const VRQException&) {
    VRQ_TRACE_ERROR("Error deleting profile");
    return;
  }
  removeEntry(name);
  if (profileList_.GetCurSel() == LB_ERR) {
    enableProfileButtons(false);
    // The Delete button had the keyboard and is disabled now: the list
    // takes it, so that Tab starts from a place a person sees.
    GotoDlgCtrl(&profileList_);
  }
}

void ProfileManagerDialog::enableProfileButtons(bool enable) {
  for (UINT id : {kRenameButton, kDeleteButton, kLaunchButton}) GetDlgItem(id)->EnableWindow(enable);
}

std::wstring ProfileManagerDialog::getSelectedProfileName() const {
  return listItemText(profileList_, profileList_.GetCurSel());
}

void ProfileManagerDialog::removeEntry(const std::wstring& name) {
  // The exact entry: a name that begins another must not take its place.
  const int index = profileList_.FindStringExact(-1, name.c_str());
  if (index != LB_ERR) profileList_.DeleteString(static_cast<UINT>(index));
}

void ProfileManagerDialog::showProfileErrorBox(const wchar_t* titleKey, const wchar_t* messageKey,
                                               const std::wstring& name) {
  const std::wstring message = formatString(text(messageKey), name.c_str());
  MessageBoxW(m_hWnd, message.c_str(), text(titleKey).c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace UI
}  // namespace VRQ
