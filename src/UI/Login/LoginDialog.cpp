#include "UI/Login/LoginDialog.h"

#include <initializer_list>
#include <map>

#include "Controller/SignIn/LoginRequest.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/ResourcesManager.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Misc/VRQException.h"
#include "UI/Login/ILoginSettings.h"
#include "UI/Login/LoginDialogController.h"

namespace VRQ {
namespace UI {

namespace {

using VRQ::Data::text;

}  // namespace

BEGIN_MESSAGE_MAP(LoginDialog, SkinDialog)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_EN_CHANGE(LoginDialog::Id::loginDialogPasswdEditBox, &LoginDialog::onPasswordChanged)
  ON_EN_CHANGE(LoginDialog::Id::loginDialogUserNameEditBox, &LoginDialog::onUserNameChanged)
  ON_NOTIFY(TVN_SELCHANGEDW, LoginDialog::Id::loginDialogChooseLocationTree, &LoginDialog::onLocationSelChanged)
  ON_NOTIFY(TVN_SELCHANGEDA, LoginDialog::Id::loginDialogChooseLocationTree, &LoginDialog::onLocationSelChanged)
  END_MESSAGE_MAP()

  LoginDialog::LoginDialog(Controller::LoginDialogController* controller, CWnd* parent, int viewId)
      : ManagedWindow(controller, viewId),
        viewId_(viewId),
        passwordEntered_(false),
        locationChosen_(false),
        userNameEntered_(false) {
    VRQ_TRACE_FUNCTION();
    if (viewId_ == Id::selectLocationDialogID) {
      // This view asks neither.
      passwordEntered_ = true;
      userNameEntered_ = true;
    }
    create(parent);
    // The skins draw the window's own header, with its close button and the
    // drag area: no system caption above it, a thin frame around it. The
    // system menu stays, so that the system close command still ends it.
    dropSystemCaption();
  }

LoginDialog::~LoginDialog() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) controller_->viewDetached();
  if (::IsWindow(passwordEdit_.GetSafeHwnd())) wipePasswordBox();
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

int LoginDialog::OnCreate(LPCREATESTRUCT cs) {
  VRQ_TRACE_FUNCTION();
  if (SkinDialog::OnCreate(cs) == -1) return -1;
  createOrFail<CreateLoginDialogException>("Login Dialog creation failed.", [this] {
    passwordEdit_.changeStyle(0, ES_PASSWORD);
    createChildren(
        this, child(reEnterNote_, Id::loginReEnterPswdNoteStatic, SkinStatic::TYPE_TEXT),
        child(proxyStatic_, Id::loginDialogProxyStatic, SkinStatic::TYPE_TEXT),
        child(userStatic_, Id::loginDialogUserNameStatic, SkinStatic::TYPE_TEXT),
        child(userNameEdit_, Id::loginDialogUserNameEditBox), child(passwordEdit_, Id::loginDialogPasswdEditBox),
        child(locationTree_, Id::loginDialogChooseLocationTree, false),
        child(rememberCheck_, Id::loginDialogPasswdCheckBox), child(signMeCheck_, Id::loginDialogSignMeCheckBox),
        child(forwardCheck_, Id::loginDialogForwardFromMobileCheckBox),
        child(okButton_, Id::loginDialogOKButton).onClick(&LoginDialog::OnOKButtonClicked),
        child(cancelButton_, Id::loginDialogCancelButton).onClick(&LoginDialog::OnCancelButtonClicked),
        child(closeButton_, Id::loginDialogCloseButton).onClick(&LoginDialog::OnCancelButtonClicked));
  });
  if (controller_ != nullptr) {
    Controller::ILoginSettings& settings = controller_->settings();
    if (!settings.getAllowAutoSignIn()) signMeCheck_.ShowWindow(SW_HIDE);
    if (!controller_->isForwardFromMobileAllowed()) forwardCheck_.ShowWindow(SW_HIDE);
    controller_->viewAttached(viewId_);
  }
  return 0;
}

void LoginDialog::doneSkinning() {
  VRQ_TRACE_FUNCTION();
  SkinDialog::doneSkinning();
  applyOkRule();
  if (controller_ == nullptr) return;
  Controller::ILoginSettings& settings = controller_->settings();

  SetWindowText(text(L"LOGIN_TITLE").c_str());
  proxyStatic_.SetWindowText(controller_->getProxy().c_str());
  const std::wstring userName = controller_->getUserName();
  userStatic_.SetWindowText(controller_->getAccount().c_str());
  userNameEdit_.SetWindowText(userName.c_str());

  bool storedPassword = false;
  {
    const SelfCleanWString password = controller_->getPasswordValue();
    if (!password.empty()) {
      passwordEdit_.SetWindowText(password.c_str());
      storedPassword = true;
    }
  }

  if (settings.isNivoMode()) {
    signMeCheck_.setChecked(false);
    signMeCheck_.EnableWindow(FALSE);
  } else {
    signMeCheck_.setChecked(controller_->getSignMeInAutomaticalyValue());
  }
  if (!settings.getAllowAutoSignIn()) {
    // Keeps the stored choice, which OK hands back unchanged.
    signMeCheck_.collapse();
    signMeCheck_.EnableWindow(FALSE);
  }
  forwardCheck_.setChecked(controller_->isForwardFromMobile());
  if (!controller_->isForwardFromMobileAllowed()) {
    forwardCheck_.collapse();
    forwardCheck_.EnableWindow(FALSE);
  }
  rememberCheck_.EnableWindow(storedPassword && !settings.isBuildSecure() ? TRUE : FALSE);
  rememberCheck_.setChecked(controller_->getRememberMyPasswordValue());

  locationTree_.DeleteAllItems();
  const Controller::LoginRequest* request = controller_->getRequest();
  if (request != nullptr) {
    locationTree_.setLocations(request->locationInfo);
    locationTree_.SortChildren(TVI_ROOT);
    if (request->locationId != LocationTree::kNoLocation) locationTree_.selectLocation(request->locationId);
  }
  updateLocationChosen();
  applyOkRule();

  if (controller_->loggedInAndPasswordChallenged()) {
    reEnterNote_.uncollapse();
    if (controller_->canShowLogoutButton()) {
      cancelButton_.SetWindowText(text(L"LOGIN_LOGOUT").c_str());
    } else if (settings.getNewPresenceAlgorithm()) {
      rememberCheck_.ShowWindow(SW_HIDE);
      signMeCheck_.ShowWindow(SW_HIDE);
    }
  } else {
    reEnterNote_.collapse();
  }
  keepTabOrder();
}

void LoginDialog::keepTabOrder() {
  // The skin stacks each element it places above the ones before, so Tab
  // would walk the window backwards (from the password to the close cross
  // and Cancel); the controls are stacked again in the order they are made,
  // each under the one made before it in the same parent.
  std::map<HWND, HWND> lastIn;
  for (CWnd* control : std::initializer_list<CWnd*>{&userNameEdit_, &passwordEdit_, &locationTree_, &rememberCheck_,
                                                    &signMeCheck_, &forwardCheck_, &okButton_, &cancelButton_,
                                                    &closeButton_}) {
    HWND window = control->GetSafeHwnd();
    if (window == nullptr) continue;
    HWND& previous = lastIn[::GetParent(window)];
    ::SetWindowPos(window, previous != nullptr ? previous : HWND_TOP, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    previous = window;
  }
}

bool LoginDialog::showView(int state) {
  VRQ_TRACE_FUNCTION_ARGS("state=" << state);
  VRQ_ASSERT_MSG(false, "This dialog is purely modal, use ViewManager::showModalDialog to show it");
  return true;
}

int LoginDialog::showModal() {
  VRQ_TRACE_FUNCTION();
  passwordEdit_.SetFocus();
  SetForegroundWindow();
  SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  return ModalDialogImpl<SkinDialog>::showModal();
}

void LoginDialog::OnOKButtonClicked() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  if (controller_ == nullptr) return;
  const std::wstring userName = windowTextOf(userNameEdit_);
  const SelfCleanWString password = secretWindowTextOf(passwordEdit_);
  const bool remember = rememberCheck_.GetCheck() == BST_CHECKED;
  const bool signIn = signMeCheck_.GetCheck() == BST_CHECKED;
  controller_->setForwardFromMobile(forwardCheck_.GetCheck() == BST_CHECKED);
  std::uint32_t location = LocationTree::kNoLocation;
  if (viewId_ == Id::loginLocationDialogID || viewId_ == Id::selectLocationDialogID)
    location = locationTree_.getSelectedLocationId();
  controller_->setDialogResult(userName, password, remember, signIn, location);
  wipePasswordBox();
  endDialog(0);
}

void LoginDialog::OnCancelButtonClicked() {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  if (controller_ != nullptr) controller_->CancelButtonClicked();
  wipePasswordBox();
  endDialog(1);
}

void LoginDialog::OnClose() {
  VRQ_TRACE_FUNCTION();
  wipePasswordBox();
  endDialog(1);
}

void LoginDialog::onUserNameChanged() {
  userNameEntered_ = !trim(windowTextOf(userNameEdit_)).empty();
  applyOkRule();
}

void LoginDialog::onPasswordChanged() {
  passwordEntered_ = passwordEdit_.GetWindowTextLength() > 0;
  applyOkRule();
  rememberCheck_.EnableWindow(rememberAllowed() ? TRUE : FALSE);
}

bool LoginDialog::rememberAllowed() {
  if (!passwordEntered_ || controller_ == nullptr) return false;
  Controller::ILoginSettings& settings = controller_->settings();
  return !settings.isNivoMode() && !settings.isBuildSecure();
}

void LoginDialog::onLocationSelChanged(NMHDR*, LRESULT* result) {
  updateLocationChosen();
  if (result != nullptr) *result = 0;
}

void LoginDialog::updateLocationChosen() {
  locationChosen_ = viewId_ == Id::loginOnlyDialogID || locationTree_.isLocationSelected();
  applyOkRule();
}

void LoginDialog::applyOkRule() {
  if (::IsWindow(okButton_.GetSafeHwnd()))
    okButton_.EnableWindow(userNameEntered_ && passwordEntered_ && locationChosen_ ? TRUE : FALSE);
}

void LoginDialog::wipePasswordBox() {
  const int length = passwordEdit_.GetWindowTextLength();
  if (length == 0) return;
  std::wstring filler(static_cast<size_t>(length), L'\0');
  filler.assign(static_cast<size_t>(length), L'x');
  passwordEdit_.SetWindowText(filler.c_str());
  passwordEdit_.SetWindowText(L"");
}

}  // namespace UI
}  // namespace VRQ
