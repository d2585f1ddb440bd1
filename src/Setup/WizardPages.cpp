/*
 * Builds the pages of the setup wizard and moves between them. A page's constructor hands its base
 * a description (page id, skin file, skin name, control names) and creates the window, whose
 * WM_CREATE makes the controls and sets their first states. Clicks come back through WindowProc as
 * a place in that list of names, where 0, 1 and 2 are Back, Next and Cancel. A page is left by
 * setting the page manager's current state. Choices travel between pages in the manager's
 * UserOptions, read when a page is shown. The three progress pages start their work when shown and
 * leave by its result.
 */
#include "Setup/WizardPages.h"

#include "Setup/AdditionalTasks.h"
#include "Setup/DocumentStream.h"
#include "Setup/InstallFolder.h"

#include <kernel/registry.h>

#include <ace/Guard_T.h>

#include <vector>

#include "Controls/ComponentExceptions.h"
#include "Misc/AsyncOpManager.h"
#include "Misc/DbgMsg.h"
#include "Misc/FormatString.h"
#include "Misc/FunctorExecutors.h"
#include "Misc/ResourcesManager.h"
#include "Misc/ScopedFunctor.h"
#include "Setup/PageManager.h"
#include "Setup/ScreenSettings.h"
#include "Setup/SetupApplication.h"

namespace VRQ {
namespace Setup {
namespace {

std::wstring text(const wchar_t* key) { return Data::ResourcesManager::instance().getString(key); }

// SetCheck sends no click notification, so an onControl handler can call this without being
// entered again.
void select(CButton& button, bool selected) { button.SetCheck(selected ? BST_CHECKED : BST_UNCHECKED); }
bool selected(const CButton& button) { return button.GetCheck() == BST_CHECKED; }
// A control that has no window yet is passed over, since GetSafeHwnd then gives null.
void focus(CWnd& control) {
  if (::IsWindow(control.GetSafeHwnd())) control.SetFocus();
}

// Whether a page of the installation sequence is offered at this moment.
bool enabledInSequence(PageManager& pages, Dialogs::Enum page) {
  // Asked afresh at each move, so a change in the settings or in what the manager allows counts
  // from the next click on.
  const ScreenSettings& screens = pages.getScreenSettings();
  switch (page) {
    case Dialogs::License:
      return screens.showLicense();
    case Dialogs::Readme:
      return screens.showReadMe();
    case Dialogs::DestFolder:
      return screens.showDestinationFolder();
    case Dialogs::SelectUsers:
      // Needs both: the settings ask for the page, and the manager can display it at this moment.
      return screens.showSelectUsersDialog() && pages.getCanDisplaySelectUsersDialog();
    case Dialogs::AdditionalTasks:
      return screens.showAdditionalTasks();
    // Welcome and ReadyToInstall end up here and so are always offered. They are the two ends of
    // the sequence, which means a search from any page between them finds a page to stop at.
    default:
      return true;
  }
}

}  // namespace

// Walks from `from` in the given direction to the first page on offer. With Readme switched off
// and License on, going back from DestFolder (place 3) skips place 2 and returns License at place
// 1. A page outside the sequence, or one with nothing further in that direction, gets itself back,
// so callers never receive an invalid page.
Dialogs::Enum neighbourInSequence(PageManager& pages, Dialogs::Enum from, bool forward) {
  // The order here is the order the user sees. A page added to it that can be switched off also
  // needs a case in enabledInSequence, or it counts as always on.
  static const Dialogs::Enum sequence[] = {Dialogs::Welcome,     Dialogs::License,         Dialogs::Readme,
                                           Dialogs::DestFolder,  Dialogs::SelectUsers,     Dialogs::AdditionalTasks,
                                           Dialogs::ReadyToInstall};
  const int count = static_cast<int>(sizeof sequence / sizeof sequence[0]);
  int at = -1;
  for (int i = 0; i < count; ++i)
    if (sequence[i] == from) at = i;
  if (at < 0) return from;
  for (int i = at + (forward ? 1 : -1); i >= 0 && i < count; i += forward ? 1 : -1)
    if (enabledInSequence(pages, sequence[i])) return sequence[i];
  return from;
}

// Ties the names used in the skin to numeric ids: the page's own, then one for each control by its
// place in the description. That place is the number createControls and onControl use, so a name
// inserted in the middle of a list shifts every index after it. In LicenseDialog the rich edit is
// the fourth name, hence controlId(3).
template <class Base>
void SetupPage<Base>::populateResourceNameValueMap(PageManager& pageManager) {
  pageManager.addResourceNameValuePair(description_.skinName, description_.id);
  for (std::size_t i = 0; i < description_.controls.size(); ++i)
    pageManager.addResourceNameValuePair(description_.controls[i], controlId(static_cast<int>(i)));
}

// Once the base has shown the page, the frame is told that this page's Next button is the default
// one, which is what Enter presses when no other button has the focus. It is sent at each showing
// because the id is that of the page now in front. Without a frame window the step is skipped and
// the page is still returned.
template <class Base>
PropertyPage* SetupPage<Base>::showView(PageManager* pageManager) {
  PropertyPage* shown = PropertyPage::showView(pageManager);
  if (PropertySheetW* frame = manager().getPropertySheet())
    if (::IsWindow(frame->GetSafeHwnd())) frame->SendMessage(DM_SETDEFID, static_cast<WPARAM>(controlId(1)), 0);
  return shown;
}

// Call it from the body of the concrete page's constructor. The window gets WM_CREATE before
// create returns, and the handler calls createControls, setStartingStates and
// throwCreationFailure; from a base constructor these would not yet reach the concrete page's
// versions, and its control members would not exist.
template <class Base>
void SetupPage<Base>::createOn(PropertySheetW* frame) {
  // Set before create, because code run by WM_CREATE may already call manager(), which falls back
  // on this pointer.
  owner_ = &frame->getOwner();
  this->create(frame, description_.id, 0);
}

// Makes the three common buttons first, then the page's own controls, and sets states only when
// all of them exist, since EnableWindow and SendMessage need real windows. A ComponentException is
// traced with the page id and replaced by the page's own exception type; other exceptions pass
// through.
template <class Base>
int SetupPage<Base>::handleCreate(LPCREATESTRUCT) {
  try {
    backButton_.create(this, controlId(0));
    nextButton_.create(this, controlId(1));
    cancelButton_.create(this, controlId(2));
    createControls();
  } catch (const UI::ComponentException& e) {
    VRQ_TRACE_ERROR("Page " << description_.id << " creation failed: " << e.what());
    throwCreationFailure();
  }
  setStartingStates();
  return 0;
}

// Turns two messages into calls the pages override: creation and clicks. Everything else goes to
// the base.
template <class Base>
LRESULT SetupPage<Base>::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    // The base handles WM_CREATE first; its -1 refuses the window, and then no controls are made.
    if (Base::WindowProc(message, wParam, lParam) == -1) return -1;
    return handleCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
  }
  // BN_CLICKED is zero, the same code a menu command carries, so the range check below decides
  // whether the command is for this page.
  if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    // Undoes controlId, which relies on the ids of a page being consecutive. A click on the
    // control made with controlId(4) gives index 4 and ends in onControl(4).
    const int index = static_cast<int>(LOWORD(wParam)) - controlId(0);
    if (index >= 0 && index < static_cast<int>(description_.controls.size())) {
      switch (index) {
        case 0:
          onBack();
          break;
        case 1:
          onNext();
          break;
        case 2:
          onCancel();
          break;
        default:
          onControl(index);
          break;
      }
      // A click on a listed control stops here; the base does not see it as well.
      return 0;
    }
  }
  return Base::WindowProc(message, wParam, lParam);
}

// Usable from creation on: while the base's pageManager_ is null, the owner stored by createOn is
// returned.
template <class Base>
PageManager& SetupPage<Base>::manager() {
  return this->pageManager_ != nullptr ? *this->pageManager_ : *owner_;
}

template <class Base>
void SetupPage<Base>::go(Dialogs::Enum page) {
  VRQ_TRACE_FUNCTION_ARGS("page=" << page);
  manager().setCurrentState(page);
}

// Sets no page at all instead of another one. The cast names the overload that takes a page
// pointer, as opposed to the one taking a page id.
template <class Base>
void SetupPage<Base>::finish() {
  manager().setCurrentState(static_cast<PropertyPage*>(nullptr));
}

// When the user declines to cancel, nothing changes and the current page stays.
template <class Base>
void SetupPage<Base>::confirmAndEndOn(Dialogs::Enum endPage) {
  if (manager().confirmCancel()) go(endPage);
}

// The member templates are defined in this source file only, so the two bases in use are
// instantiated here. A page built on a third base needs its own line, or its members are missing
// at link time.
template class SetupPage<PropertyPage>;
template class SetupPage<ProgressDialogBase>;

// ---- 101 ----

WelcomeDialog::WelcomeDialog(PropertySheetW* frame)
    : SequencePage({Dialogs::Welcome, L"WelcomeDialog.xml", L"welcomePage",
                    {L"welcomeBackButton", L"welcomeNextButton", L"welcomeCancelButton"}}) {
  createOn(frame);
}
// Welcome is the first page of the sequence, so there is nothing to go back to.
void WelcomeDialog::setStartingStates() { backButton_.EnableWindow(FALSE); }
// Focus is set after the base has shown the page, as in the other pages: the base call brings the
// page up, and only then is there a visible button to focus.
PropertyPage* WelcomeDialog::showView(PageManager* pageManager) {
  PropertyPage* shown = SequencePage::showView(pageManager);
  focus(nextButton_);
  return shown;
}
// Each page throws a type of its own, so whoever catches it can tell which page could not be
// built.
void WelcomeDialog::throwCreationFailure() {
  VRQ_THROW(CreateWelcomeDialogException("Welcome Dialog creation failed."));
}

// ---- 102 ----

LicenseDialog::LicenseDialog(PropertySheetW* frame)
    : SequencePage({Dialogs::License, L"LicenseDialog.xml", L"licensePage",
                    {L"licenseBackButton", L"licenseNextButton", L"licenseCancelButton", L"licenseLicenseRichEdit",
                     L"licenseAcceptRadioButton", L"licenseDeclineRadioButton"}}) {
  createOn(frame);
}
// A page's two radio buttons are a group of their own: the arrow keys move
// between them and choose, and Tab reaches the chosen one.
void LicenseDialog::createControls() {
  licenseRichEdit_.create(this, controlId(3));
  acceptRadioButton_.create(this, controlId(4), false);
  declineRadioButton_.create(this, controlId(5), true);
}
// The page starts as declined with Next locked, and only onControl with the accept button unlocks
// it. These states are set once, at creation, so an acceptance is still there when the user comes
// back to the page.
void LicenseDialog::setStartingStates() {
  select(acceptRadioButton_, false);
  select(declineRadioButton_, true);
  nextButton_.EnableWindow(FALSE);
  licenseRichEdit_.SendMessage(EM_SETREADONLY, TRUE, 0);
}
// The text is loaded before the page appears, and again at each showing. The focus then goes to
// the radio button that is chosen, which after a return from a later page may be the accept one.
PropertyPage* LicenseDialog::showView(PageManager* pageManager) {
  streamDocument(theSetupApp().getPathToLicense());
  PropertyPage* shown = SequencePage::showView(pageManager);
  // The cast gives both branches of the conditional one type, CWnd&.
  focus(selected(acceptRadioButton_) ? static_cast<CWnd&>(acceptRadioButton_) : declineRadioButton_);
  return shown;
}
void LicenseDialog::streamDocument(const std::wstring& path) {
  VRQ_TRACE_FUNCTION_ARGS("path=" << path);
  // The qualification is needed: the plain name would find this member, which takes a single
  // argument.
  Setup::streamDocument(licenseRichEdit_.GetSafeHwnd(), path);
}
// Index 4 is accept; anything else counts as declining. The buttons are set by hand as a pair, and
// Next follows accept, so it can be used exactly while accept is chosen.
void LicenseDialog::onControl(int index) {
  const bool accept = index == 4;
  select(acceptRadioButton_, accept);
  select(declineRadioButton_, !accept);
  nextButton_.EnableWindow(accept ? TRUE : FALSE);
}
void LicenseDialog::throwCreationFailure() {
  VRQ_THROW(CreateLicenseDialogException("License Dialog creation failed."));
}

// ---- 103 ----

ReadmeDialog::ReadmeDialog(PropertySheetW* frame)
    : SequencePage({Dialogs::Readme, L"ReadmeDialog.xml", L"readmePage",
                    {L"readmeBackButton", L"readmeNextButton", L"readmeCancelButton", L"readmeReadMeRichEdit"}}) {
  createOn(frame);
}
void ReadmeDialog::createControls() { readMeRichEdit_.create(this, controlId(3)); }
void ReadmeDialog::setStartingStates() { readMeRichEdit_.SendMessage(EM_SETREADONLY, TRUE, 0); }
// Works as on the license page, but nothing has to be accepted, so Next is not locked and takes
// the focus.
PropertyPage* ReadmeDialog::showView(PageManager* pageManager) {
  streamDocument(theSetupApp().getPathToInformation());
  PropertyPage* shown = SequencePage::showView(pageManager);
  focus(nextButton_);
  return shown;
}
void ReadmeDialog::streamDocument(const std::wstring& path) {
  VRQ_TRACE_FUNCTION_ARGS("path=" << path);
  Setup::streamDocument(readMeRichEdit_.GetSafeHwnd(), path);
}
void ReadmeDialog::throwCreationFailure() {
  VRQ_THROW(CreateReadmeDialogException("ReadMe Dialog creation failed."));
}

// ---- 104 ----

DestFolderDialog::DestFolderDialog(PropertySheetW* frame)
    : SequencePage({Dialogs::DestFolder, L"DestFolderDialog.xml", L"destFolderPage",
                    {L"destFolderBackButton", L"destFolderNextButton", L"destFolderCancelButton",
                     L"destFolderChangeButton", L"destFolderDestinationEdit"}}) {
  createOn(frame);
}
void DestFolderDialog::createControls() {
  changeButton_.create(this, controlId(3));
  destinationEdit_.create(this, controlId(4));
}
// The field is refilled from the stored folder at each showing. A folder typed or picked but not
// confirmed with Next is therefore gone when the user returns.
PropertyPage* DestFolderDialog::showView(PageManager* pageManager) {
  destinationEdit_.SetWindowText(manager().getUserOptions().getInstallFolder().c_str());
  PropertyPage* shown = SequencePage::showView(pageManager);
  focus(nextButton_);
  return shown;
}
bool DestFolderDialog::isValidInstallFolder(const std::wstring& folder) {
  VRQ_TRACE_FUNCTION_ARGS("folder=" << folder);
  return Setup::isValidInstallFolder(folder);
}
// Reads the field as it stands, stored or not. The buffer has one place more than the text for the
// terminating null: six characters need seven places, and an empty field gets one and yields an
// empty string. Building the result from the pointer stops at the null, so the string does not
// carry it.
std::wstring DestFolderDialog::typedFolder() {
  const int length = destinationEdit_.GetWindowTextLength();
  std::vector<wchar_t> typed(static_cast<std::size_t>(length) + 1, L'\0');
  destinationEdit_.GetWindowText(typed.data(), length + 1);
  return std::wstring(typed.data());
}
void DestFolderDialog::onControl(int index) {
  // Only the Change button acts; the edit field at place 4 is listed too.
  if (index != 3) return;
  // Change: the picked folder goes into the field only; Next stores it.
  std::wstring picked;
  // Browsing starts from what is in the field now. A false return, as when nothing was picked,
  // leaves the field alone.
  if (Setup::browseFolder(GetSafeHwnd(), text(L"INSTALLER_BROWSEFOLDER"), typedFolder(), picked))
    destinationEdit_.SetWindowText(picked.c_str());
}
// Checks, stores, then moves, in that order. A folder that fails the check is not stored; the user
// gets a warning and stays on the page with the focus back in the field.
void DestFolderDialog::onNext() {
  const std::wstring folder = typedFolder();
  if (!isValidInstallFolder(folder)) {
    showBox(MB_OK, text(L"INVALID_INSTALL_FOLDER"), text(L"INSTALLER_WARNING"));
    focus(destinationEdit_);
    return;
  }
  // Stored before moving on, because ReadyToInstallDialog builds its summary from these options
  // while it is being shown.
  manager().getUserOptions().setInstallFolder(folder);
  SequencePage::onNext();
}
void DestFolderDialog::throwCreationFailure() {
  VRQ_THROW(CreateDestFolderDialogException("Destination Folder Dialog creation failed."));
}

// ---- 120 ----

SelectUsersDialog::SelectUsersDialog(PropertySheetW* frame)
    : SequencePage({Dialogs::SelectUsers, L"SelectUsersDialog.xml", L"selectUsersPage",
                    {L"selectUsersBackButton", L"selectUsersNextButton", L"selectUsersCancelButton",
                     L"selectUsersCurrentRadioButton", L"selectUsersAllRadioButton"}}) {
  createOn(frame);
}
void SelectUsersDialog::createControls() {
  currentRadioButton_.create(this, controlId(3), false);
  allRadioButton_.create(this, controlId(4), true);
}
// Holds only until the first showing, which sets both buttons from the stored flag.
void SelectUsersDialog::setStartingStates() {
  select(currentRadioButton_, true);
  select(allRadioButton_, false);
}
// Both buttons are set from the stored choice before the page comes up, and the focus goes to the
// chosen one. The manager passed in is preferred; manager() serves when it is null.
PropertyPage* SelectUsersDialog::showView(PageManager* pageManager) {
  const bool all = (pageManager != nullptr ? *pageManager : manager()).getUserOptions().getAllUsers();
  select(allRadioButton_, all);
  select(currentRadioButton_, !all);
  PropertyPage* shown = SequencePage::showView(pageManager);
  focus(all ? static_cast<CWnd&>(allRadioButton_) : currentRadioButton_);
  return shown;
}
// The choice is stored at the click, without waiting for Next: index 4 stores true, the other
// button false.
void SelectUsersDialog::onControl(int index) {
  const bool all = index == 4;
  select(allRadioButton_, all);
  select(currentRadioButton_, !all);
  manager().getUserOptions().setAllUsers(all);
}
void SelectUsersDialog::throwCreationFailure() {
  VRQ_THROW(CreateSelectUsersDialogException("Select Users Dialog creation failed."));
}

// ---- 105 ----

AdditionalTasksDialog::AdditionalTasksDialog(PropertySheetW* frame)
    : SequencePage({Dialogs::AdditionalTasks, L"AddTasksDialog.xml", L"addTasksPage",
                    {L"addTasksBackButton", L"addTasksNextButton", L"addTasksCancelButton",
                     L"addTasksOutlookAddinCheckbox", L"addTasksDesktopIconCheckbox",
                     L"addTasksLaunchAtStartupCheckbox", L"addTasksOptionalHeading"}}) {
  createOn(frame);
}
void AdditionalTasksDialog::createControls() {
  outlookAddinCheckbox_.create(this, controlId(3));
  desktopIconCheckbox_.create(this, controlId(4));
  launchAtStartupCheckbox_.create(this, controlId(5));
  optionalHeading_.create(this, controlId(6), UI::SkinStatic::TYPE_TEXT);
}
// `boxes` goes both ways: it carries the Outlook box's present state into showAdditionalTaskBoxes
// and brings back what each box should show, which is then copied to the controls before the page
// appears.
PropertyPage* AdditionalTasksDialog::showView(PageManager* pageManager) {
  const UserOptions& options = (pageManager != nullptr ? *pageManager : manager()).getUserOptions();
  AdditionalTaskBoxes boxes;
  boxes.outlookEnabled = outlookAddinCheckbox_.IsWindowEnabled() != FALSE;
  // The box's own state: the page itself is still hidden here.
  boxes.outlookVisible = (outlookAddinCheckbox_.GetStyle() & WS_VISIBLE) != 0;
  showAdditionalTaskBoxes(options, manager().getMsiHelper(), theSetupApp().getPathToMsi(), boxes);
  outlookAddinCheckbox_.setChecked(boxes.outlookChecked);
  outlookAddinCheckbox_.EnableWindow(boxes.outlookEnabled ? TRUE : FALSE);
  // Only hiding is handled; nothing in this method shows the two controls again, so once hidden
  // they are reported as not visible at the next showing.
  if (!boxes.outlookVisible) {
    // The heading goes with the only component under it.
    outlookAddinCheckbox_.ShowWindow(SW_HIDE);
    optionalHeading_.ShowWindow(SW_HIDE);
  }
  desktopIconCheckbox_.setChecked(boxes.desktopChecked);
  launchAtStartupCheckbox_.setChecked(boxes.startupChecked);
  PropertyPage* shown = SequencePage::showView(pageManager);
  focus(nextButton_);
  return shown;
}
// Reads the three ticks into a fresh struct and stores them. It goes to ReadyToInstall directly,
// which is what the search in neighbourInSequence would find too, as that page comes next and is
// always offered.
void AdditionalTasksDialog::onNext() {
  AdditionalTaskBoxes boxes;
  boxes.outlookChecked = outlookAddinCheckbox_.isChecked();
  boxes.desktopChecked = desktopIconCheckbox_.isChecked();
  boxes.startupChecked = launchAtStartupCheckbox_.isChecked();
  storeAdditionalTaskBoxes(boxes, manager().getUserOptions());
  go(Dialogs::ReadyToInstall);
}
void AdditionalTasksDialog::throwCreationFailure() {
  VRQ_THROW(CreateAdditionalTasksDialogException("Additional Tasks Dialog creation failed."));
}

// ---- 106 ----

ReadyToInstallDialog::ReadyToInstallDialog(PropertySheetW* frame)
    : SequencePage({Dialogs::ReadyToInstall, L"ReadyToInstallDialog.xml", L"readyToInstallPage",
                    {L"readyToInstallBackButton", L"readyToInstallNextButton", L"readyToInstallCancelButton",
                     L"readyToInstallInfoEdit"}}) {
  createOn(frame);
}
void ReadyToInstallDialog::createControls() { infoEdit_.create(this, controlId(3), 0); }
// The summary is built anew at each showing, so options changed after going back appear in it. The
// focus goes to Cancel, not Next, so that a stray press of the space bar does not start the
// installation.
PropertyPage* ReadyToInstallDialog::showView(PageManager* pageManager) {
  buildSummary();
  PropertyPage* shown = SequencePage::showView(pageManager);
  focus(cancelButton_);
  return shown;
}
void ReadyToInstallDialog::buildSummary() {
  VRQ_TRACE_FUNCTION();
  infoEdit_.SetWindowText(buildReadyToInstallSummary(manager().getUserOptions()).c_str());
}
void ReadyToInstallDialog::throwCreationFailure() {
  VRQ_THROW(CreateReadyToInstallDialogException("Ready To Install Dialog creation failed."));
}

// ---- the run pages ----

void RunProgressDialog::createControls() {
  progressBar_.create(this, controlId(3));
  statusText_.create(this, controlId(4), 0);
}

// While the work runs, Cancel is the only button left. The page is not left by a click but by
// runAndReport when the work has ended.
void RunProgressDialog::setStartingStates() {
  backButton_.EnableWindow(FALSE);
  nextButton_.EnableWindow(FALSE);
}

// Asks for a stop but does not perform one: it raises the flag, and the page stays until the
// running work returns. The lock is taken before the question and held to the end, so code that
// takes the same lock waits until the user has answered. A refusal returns with nothing changed.
void RunProgressDialog::onCancelButtonClicked() {
  VRQ_TRACE_FUNCTION();
  ACE_Guard<ACE_Thread_Mutex> guard(getLock());
  if (!manager().confirmCancel()) return;
  // Disabled once confirmed, so the same run is not asked to stop twice.
  cancelButton_.EnableWindow(FALSE);
  manager().setCancel(true);
  setProgressText(text(L"INSTALLER_CANCELLING"));
}

// Does the work on the calling thread, then chooses the page that follows: true leads to
// `complete`, false to `failed`. The change of page is handed to reportResult as a functor and not
// made here.
void RunProgressDialog::runAndReport(const std::function<bool()>& run, Dialogs::Enum complete,
                                     Dialogs::Enum failed) {
  const bool done = run();
  PageManager& pages = manager();
  // Cleared only after run() has returned, since clearing it earlier would take back a request the
  // work has yet to notice. Left set, it would carry over into a later run.
  pages.setCancel(false);
  const Dialogs::Enum next = done ? complete : failed;
  // The functor may run after this function has ended, so `next` is captured by value; `pages`
  // refers to the manager itself and not to a local.
  getOperations().reportResult(makeFunctor([&pages, next] { pages.setCurrentState(next); }));
}

InstallProgressDialog::InstallProgressDialog(PropertySheetW* frame)
    : RunProgressDialog({Dialogs::InstallProgress, L"InstallProgressDialog.xml", L"installProgressPage",
                         {L"installProgressBackButton", L"installProgressNextButton", L"installProgressCancelButton",
                          L"installProgressProgressBar", L"installProgressStatusText"}}) {
  createOn(frame);
}
// Showing the page is what starts the installation. The operation starts last because it writes
// its progress to this page and ends by changing pages, both of which need the page to be up
// first.
PropertyPage* InstallProgressDialog::showView(PageManager* pageManager) {
  PropertyPage* shown = RunProgressDialog::showView(pageManager);
  focus(cancelButton_);
  getOperations().startOp(FunctorExecutors::makeFunctorM0(this, &InstallProgressDialog::install));
  return shown;
}
void InstallProgressDialog::install() {
  VRQ_TRACE_FUNCTION();
  asyncSetProgressText(text(L"INSTALLER_STARTINGUP"));
  // The language is written only after a successful installation, and writeLanguage returns
  // nothing, so trouble with the registry does not turn a success into the Failed page.
  runAndReport(
      [this] {
        const bool installed = manager().install(this);
        if (installed) writeLanguage();
        return installed;
      },
      Dialogs::Complete, Dialogs::Failed);
}
// Stores the chosen interface language for the current user. The key is opened, not created, so it
// has to exist by now; for a manufacturer Acme and a product App it is Software\Acme\App. A
// failure is asserted and the method gives up.
void InstallProgressDialog::writeLanguage() {
  SetupApplication& app = theSetupApp();
  const std::wstring path = formatString(L"Software\\%s\\%s", app.getManufacturerName(), app.getProductName());
  HKEY key = nullptr;
  const LSTATUS opened = RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, KEY_SET_VALUE, &key);
  if (opened != ERROR_SUCCESS) {
    // Registry functions return their error and do not set the last error, so it is copied there
    // before the assertion.
    SetLastError(static_cast<DWORD>(opened));
    VRQ_ASSERT(0);
    return;
  }
  // Placed after the check, so that only a key that was opened gets closed, on whichever way out.
  ScopedFunctor closeKey(makeFunctor(&RegCloseKey, key));
  const std::wstring code = app.getCurrentCultureCode();
  // Without the terminating null, as the reading at start-up expects.
  const LSTATUS written = RegSetValueExW(key, L"Language", 0, REG_SZ, reinterpret_cast<const BYTE*>(code.c_str()),
                                         static_cast<DWORD>(code.size() * sizeof(wchar_t)));
  if (written != ERROR_SUCCESS) {
    SetLastError(static_cast<DWORD>(written));
    VRQ_ASSERT(0);
  }
}
void InstallProgressDialog::throwCreationFailure() {
  VRQ_THROW(CreateInstallProgressDialogException("Install Progress Dialog creation failed."));
}

RepairProgressDialog::RepairProgressDialog(PropertySheetW* frame)
    : RunProgressDialog({Dialogs::RepairProgress, L"RepairProgressDialog.xml", L"repairProgressPage",
                         {L"repairProgressBackButton", L"repairProgressNextButton", L"repairProgressCancelButton",
                          L"repairProgressProgressBar", L"repairProgressStatusText"}}) {
  createOn(frame);
}
// Starts the repair once the page is up, for the same reason as the installation page.
PropertyPage* RepairProgressDialog::showView(PageManager* pageManager) {
  PropertyPage* shown = RunProgressDialog::showView(pageManager);
  getOperations().startOp(FunctorExecutors::makeFunctorM0(this, &RepairProgressDialog::repair));
  return shown;
}
// Follows the same course as install, with its own pair of result pages and no language to write.
void RepairProgressDialog::repair() {
  VRQ_TRACE_FUNCTION();
  asyncSetProgressText(text(L"INSTALLER_STARTINGUP"));
  runAndReport([this] { return manager().repair(this); }, Dialogs::RepairComplete, Dialogs::RepairFailed);
}
void RepairProgressDialog::throwCreationFailure() {
  VRQ_THROW(CreateRepairProgressDialogException("Repair Progress Dialog creation failed."));
}

RemoveProgressDialog::RemoveProgressDialog(PropertySheetW* frame)
    : RunProgressDialog({Dialogs::RemoveProgress, L"RemoveProgressDialog.xml", L"removeProgressPage",
                         {L"removeProgressBackButton", L"removeProgressNextButton", L"removeProgressCancelButton",
                          L"removeProgressProgressBar", L"removeProgressStatusText"}}) {
  createOn(frame);
}
// As with the other two progress pages, the removal begins by itself when the page is shown, so
// going to this page is already the decision to remove.
PropertyPage* RemoveProgressDialog::showView(PageManager* pageManager) {
  PropertyPage* shown = RunProgressDialog::showView(pageManager);
  getOperations().startOp(FunctorExecutors::makeFunctorM0(this, &RemoveProgressDialog::remove));
  return shown;
}
void RemoveProgressDialog::remove() {
  VRQ_TRACE_FUNCTION();
  asyncSetProgressText(text(L"INSTALLER_STARTINGUP"));
  runAndReport([this] { return manager().remove(this); }, Dialogs::RemoveComplete, Dialogs::RemoveFailed);
}
void RemoveProgressDialog::throwCreationFailure() {
  VRQ_THROW(CreateRemoveProgressDialogException("Remove Progress Dialog creation failed."));
}

// ---- result pages ----

void ResultPage::setStartingStates() {
  backButton_.EnableWindow(FALSE);
  cancelButton_.EnableWindow(FALSE);
}

CompleteDialog::CompleteDialog(PropertySheetW* frame)
    : ResultPage({Dialogs::Complete, L"CompleteDialog.xml", L"completePage",
                  {L"completeBackButton", L"completeFinishButton", L"completeCancelButton", L"completeLaunchCheckbox",
                   L"completeReadmeCheckbox"}}) {
  createOn(frame);
}
void CompleteDialog::createControls() {
  launchCheckbox_.create(this, controlId(3));
  readmeCheckbox_.create(this, controlId(4));
}
// The boxes show the stored options at each showing, not a state of their own.
PropertyPage* CompleteDialog::showView(PageManager* pageManager) {
  const UserOptions& options = (pageManager != nullptr ? *pageManager : manager()).getUserOptions();
  launchCheckbox_.setChecked(options.getLaunchAfterInstall());
  readmeCheckbox_.setChecked(options.getShowReadme());
  PropertyPage* shown = ResultPage::showView(pageManager);
  focus(nextButton_);
  return shown;
}
// Each click is stored at once, so the options are up to date whenever the page is left and Finish
// has nothing to collect.
void CompleteDialog::onControl(int index) {
  if (index == 3) onLaunchCheckboxClicked();
  if (index == 4) onReadmeCheckboxClicked();
}
void CompleteDialog::onLaunchCheckboxClicked() {
  manager().getUserOptions().setLaunchAfterInstall(launchCheckbox_.isChecked());
}
void CompleteDialog::onReadmeCheckboxClicked() {
  manager().getUserOptions().setShowReadme(readmeCheckbox_.isChecked());
}
void CompleteDialog::throwCreationFailure() { VRQ_THROW(CompleteDialogException("Finish Dialog creation failed.")); }

FailedDialog::FailedDialog(PropertySheetW* frame)
    : ResultPage({Dialogs::Failed, L"FailedDialog.xml", L"failedPage",
                  {L"failedBackButton", L"failedFinishButton", L"failedCancelButton"}}) {
  createOn(frame);
}
// The focus goes to Finish, the only one of the three buttons that ResultPage leaves enabled.
PropertyPage* FailedDialog::showView(PageManager* pageManager) {
  PropertyPage* shown = ResultPage::showView(pageManager);
  focus(nextButton_);
  return shown;
}
void FailedDialog::throwCreationFailure() { VRQ_THROW(FailedDialogException("Failed Dialog creation failed.")); }

// ---- maintenance ----

MaintenanceWelcomeDialog::MaintenanceWelcomeDialog(PropertySheetW* frame)
    : Page({Dialogs::MaintenanceWelcome, L"MaintenanceWelcomeDialog.xml", L"maintenanceWelcomePage",
            {L"maintenanceWelcomeBackButton", L"maintenanceWelcomeNextButton", L"maintenanceWelcomeCancelButton"}}) {
  createOn(frame);
}
void MaintenanceWelcomeDialog::setStartingStates() { backButton_.EnableWindow(FALSE); }
void MaintenanceWelcomeDialog::throwCreationFailure() {
  VRQ_THROW(CreateMaintenanceWelcomeDialogException("MaintenanceWelcome Dialog creation failed."));
}

MaintenanceChoiceDialog::MaintenanceChoiceDialog(PropertySheetW* frame)
    : Page({Dialogs::MaintenanceChoice, L"MaintenanceChoiceDialog.xml", L"maintenanceChoicePage",
            {L"maintenanceChoiceBackButton", L"maintenanceChoiceNextButton", L"maintenanceChoiceCancelButton",
             L"maintenanceChoiceRepairRadioButton", L"maintenanceChoiceRemoveRadioButton"}}) {
  createOn(frame);
}
void MaintenanceChoiceDialog::createControls() {
  repairRadioButton_.create(this, controlId(3), false);
  removeRadioButton_.create(this, controlId(4), true);
}
// Neither radio button is preselected, and Next stays locked until onControl sees the first
// choice.
void MaintenanceChoiceDialog::setStartingStates() {
  select(repairRadioButton_, false);
  select(removeRadioButton_, false);
  // Nothing chosen yet: Tab reaches the first choice all the same.
  repairRadioButton_.ModifyStyle(0, WS_TABSTOP);
  nextButton_.EnableWindow(FALSE);
}
// With nothing chosen it goes nowhere, which matches the locked Next button.
void MaintenanceChoiceDialog::onNext() {
  if (selected(repairRadioButton_)) go(Dialogs::ReadyToRepair);
  else if (selected(removeRadioButton_)) go(Dialogs::ReadyToRemove);
}
// Index 3 is repair; any other counts as remove. From the first choice on one of the two is always
// set, so Next is unlocked for good.
void MaintenanceChoiceDialog::onControl(int index) {
  const bool repair = index == 3;
  select(repairRadioButton_, repair);
  select(removeRadioButton_, !repair);
  nextButton_.EnableWindow(TRUE);
}
void MaintenanceChoiceDialog::throwCreationFailure() {
  VRQ_THROW(CreateMaintenanceChoiceDialogException("Maintenance Choice Dialog creation failed."));
}

ReadyToRepairDialog::ReadyToRepairDialog(PropertySheetW* frame)
    : Page({Dialogs::ReadyToRepair, L"ReadyToRepairDialog.xml", L"readyToRepairPage",
            {L"readyToRepairBackButton", L"readyToRepairInstallButton", L"readyToRepairCancelButton",
             L"readyToRepairInfoEdit"}}) {
  createOn(frame);
}
void ReadyToRepairDialog::createControls() {
  // The style is changed before create because an edit control takes ES_MULTILINE only at its
  // creation.
  infoEdit_.changeStyle(0, ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL);
  infoEdit_.create(this, controlId(3));
}
void ReadyToRepairDialog::throwCreationFailure() {
  VRQ_THROW(CreateReadyToRepairDialogException("Ready To Repair Dialog creation failed."));
}

// Reached when manager().repair returns true; a false leads to RepairFailedDialog.
RepairCompleteDialog::RepairCompleteDialog(PropertySheetW* frame)
    : ResultPage({Dialogs::RepairComplete, L"RepairCompleteDialog.xml", L"repairCompletePage",
                  {L"repairCompleteBackButton", L"repairCompleteFinishButton", L"repairCompleteCancelButton"}}) {
  createOn(frame);
}
void RepairCompleteDialog::throwCreationFailure() {
  VRQ_THROW(RepairCompleteDialogException("Repair Complete Dialog creation failed."));
}

RepairFailedDialog::RepairFailedDialog(PropertySheetW* frame)
    : ResultPage({Dialogs::RepairFailed, L"RepairFailedDialog.xml", L"repairFailedPage",
                  {L"repairFailedBackButton", L"repairFailedFinishButton", L"repairFailedCancelButton"}}) {
  createOn(frame);
}
void RepairFailedDialog::throwCreationFailure() {
  VRQ_THROW(RepairFailedDialogException("RepairFailed Dialog creation failed."));
}

ReadyToRemoveDialog::ReadyToRemoveDialog(PropertySheetW* frame)
    : Page({Dialogs::ReadyToRemove, L"ReadyToRemoveDialog.xml", L"readyToRemovePage",
            {L"readyToRemoveBackButton", L"readyToRemoveRemoveButton", L"readyToRemoveCancelButton"}}) {
  createOn(frame);
}
// With Back off, the page offers just Remove and Cancel. Remove stands at place 1, so its click
// arrives as onNext.
void ReadyToRemoveDialog::setStartingStates() { backButton_.EnableWindow(FALSE); }
void ReadyToRemoveDialog::throwCreationFailure() {
  VRQ_THROW(CreateReadyToRemoveDialogException("Ready To Remove Dialog creation failed."));
}

// Reached when manager().remove returns true. The Finish-only state of the buttons comes from
// ResultPage.
RemoveCompleteDialog::RemoveCompleteDialog(PropertySheetW* frame)
    : ResultPage({Dialogs::RemoveComplete, L"RemoveCompleteDialog.xml", L"removeCompletePage",
                  {L"removeCompleteBackButton", L"removeCompleteFinishButton", L"removeCompleteCancelButton"}}) {
  createOn(frame);
}
void RemoveCompleteDialog::throwCreationFailure() {
  VRQ_THROW(RemoveCompleteDialogException("Remove Complete Dialog creation failed."));
}

// The counterpart for a removal that returned false.
RemoveFailedDialog::RemoveFailedDialog(PropertySheetW* frame)
    : ResultPage({Dialogs::RemoveFailed, L"RemoveFailedDialog.xml", L"removeFailedPage",
                  {L"removeFailedBackButton", L"removeFailedFinishButton", L"removeFailedCancelButton"}}) {
  createOn(frame);
}
void RemoveFailedDialog::throwCreationFailure() {
  VRQ_THROW(RemoveFailedDialogException("RemoveFailed Dialog creation failed."));
}

}  // namespace Setup
}  // namespace VRQ
