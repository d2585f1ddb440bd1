#include "UI/Directory/AddEditContactWindow.h"

#include <afxdlgs.h>

#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "UI/Components/ComponentExceptions.h"
#include "UI/Components/WindowText.h"
#include "UI/Contacts/ContactPhotoRule.h"
#include "UI/Contacts/EditorFrame.h"
#include "UI/Dialogs/UIUtils.h"
#include "UI/Views/ViewKind.h"
#include "UI/Views/ViewManager.h"

namespace VRQ {
namespace UI {

using Controller::AddEditContactController;

BEGIN_MESSAGE_MAP(AddEditContactWindow, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_BN_CLICKED(AddEditContactWindow::ADD_BUTTON, &AddEditContactWindow::onSaveButtonClicked)
  ON_BN_CLICKED(AddEditContactWindow::EDIT_BUTTON, &AddEditContactWindow::onSaveButtonClicked)
  ON_BN_CLICKED(AddEditContactWindow::DELETE_BUTTON, &AddEditContactWindow::onDeleteButtonClicked)
  ON_BN_CLICKED(AddEditContactWindow::CANCEL_BUTTON, &AddEditContactWindow::onCancelButtonClicked)
  ON_BN_CLICKED(AddEditContactWindow::RINGSOUND_BROWSE, &AddEditContactWindow::onRingSoundBrowse)
  ON_BN_CLICKED(AddEditContactWindow::LOCALPHOTO_BROWSE, &AddEditContactWindow::onLocalPhotoBrowse)
  ON_CBN_SELENDOK(AddEditContactWindow::GROUP_COMBO, &AddEditContactWindow::onGroupChanged)
  ON_CBN_SELENDOK(AddEditContactWindow::PREFERRED_COMBO, &AddEditContactWindow::onPreferredChanged)
END_MESSAGE_MAP()

AddEditContactWindow::AddEditContactWindow(AddEditContactController* controller) : controller_(controller) {
  VRQ_TRACE_FUNCTION();
  VRQ_ASSERT(controller_ != 0);
  create();
}

AddEditContactWindow::~AddEditContactWindow() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) {
    controller_->viewDetached();
    controller_->setView(nullptr);
  }
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

BOOL AddEditContactWindow::PreCreateWindow(CREATESTRUCT& cs) {
  makeBorderedPopup(cs);
  return SkinFrameWnd::PreCreateWindow(cs);
}

int AddEditContactWindow::OnCreate(LPCREATESTRUCT cs) {
  if (SkinFrameWnd::OnCreate(cs) == -1) return -1;
  try {
    addLabel_.create(this, ADD_LABEL, SkinStatic::TYPE_TEXT);
    editLabel_.create(this, EDIT_LABEL, SkinStatic::TYPE_TEXT);
    const std::pair<SkinEdit*, int> edits[] = {
        {&nicknameEdit_, NICKNAME_EDIT}, {&sipEdit_, SIP_EDIT},         {&lastNameEdit_, LASTNAME_EDIT},
        {&firstNameEdit_, FIRSTNAME_EDIT}, {&emailEdit_, EMAIL_EDIT},   {&businessEdit_, BUSINESS_EDIT},
        {&homeEdit_, HOME_EDIT},         {&mobileEdit_, MOBILE_EDIT},   {&pagerEdit_, PAGER_EDIT},
        {&faxEdit_, FAX_EDIT},           {&ringSoundEdit_, RINGSOUND_EDIT}, {&localPhotoEdit_, LOCALPHOTO_EDIT}};
    for (const auto& edit : edits) edit.first->create(this, edit.second);
    friendCheck_.create(this, FRIEND_CHECK);
    trustedCheck_.create(this, TRUSTED_CHECK);
    groupCombo_.create(this, GROUP_COMBO);
    preferredCombo_.create(this, PREFERRED_COMBO);
    addButton_.create(this, ADD_BUTTON);
    editButton_.create(this, EDIT_BUTTON);
    deleteButton_.create(this, DELETE_BUTTON);
    cancelButton_.create(this, CANCEL_BUTTON);
    ringSoundBrowse_.create(this, RINGSOUND_BROWSE);
    localPhotoBrowse_.create(this, LOCALPHOTO_BROWSE);
  } catch (const ComponentException&) {
    VRQ_THROW(CreateAddEditContactWindowException("AddEditContactWindow creation failed."));
  }
  fillPreferredPhones();
  if (controller_ != nullptr) controller_->setView(this);
  return 0;
}

void AddEditContactWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  // The view manager registered this window under the controller's id.
  if (controller_ != nullptr) controller_->attachView(AddEditContactController::kViewId);
}

bool AddEditContactWindow::showView(int state) { return showEditorFrame(*this, state); }

void AddEditContactWindow::fillPreferredPhones() {
  if (controller_ == nullptr) return;
  preferredCombo_.ResetContent();
  for (const auto& type : controller_->getPhoneTypes()) {
    // A type without a text is not offered.
    if (type.first.empty()) continue;
    const int index = preferredCombo_.AddString(type.first.c_str());
    if (index >= 0) preferredCombo_.SetItemData(index, static_cast<DWORD_PTR>(type.second));
  }
  for (int i = 0; i < preferredCombo_.GetCount(); ++i)
    if (static_cast<int>(preferredCombo_.GetItemData(i)) == controller_->getPreferredPhone())
      preferredCombo_.SetCurSel(i);
}

void AddEditContactWindow::onModeDisplay(bool editMode) {
  addLabel_.ShowWindow(editMode ? SW_HIDE : SW_SHOW);
  editLabel_.ShowWindow(editMode ? SW_SHOW : SW_HIDE);
  addButton_.ShowWindow(editMode ? SW_HIDE : SW_SHOW);
  editButton_.ShowWindow(editMode ? SW_SHOW : SW_HIDE);
  deleteButton_.EnableWindow(editMode ? TRUE : FALSE);
}

void AddEditContactWindow::onContactDisplay(const AddEditContactController::Contact& contact) {
  const std::pair<SkinEdit*, const std::wstring*> fields[] = {
      {&nicknameEdit_, &contact.nickname},      {&sipEdit_, &contact.primaryContact},
      {&lastNameEdit_, &contact.lastName},      {&firstNameEdit_, &contact.firstName},
      {&emailEdit_, &contact.emailAddress},     {&businessEdit_, &contact.businessPhoneNumber},
      {&homeEdit_, &contact.homePhoneNumber},   {&mobileEdit_, &contact.mobile},
      {&pagerEdit_, &contact.pager},            {&faxEdit_, &contact.fax},
      {&ringSoundEdit_, &contact.ringSoundPath}};
  for (const auto& field : fields) field.first->SetWindowText(field.second->c_str());
  // Only a photo on this machine that the contact widgets would open shows
  // as a path; a server's photo is not a file to edit.
  localPhotoEdit_.SetWindowText(contactPhotoFile(contact, ContactOrigin::Personal).c_str());
  friendCheck_.setChecked(contact.buddy);
  trustedCheck_.setChecked(contact.trusted);
}

void AddEditContactWindow::onGroupsUpdated(const std::vector<std::wstring>& groups, int selected) {
  groupCombo_.ResetContent();
  for (const std::wstring& group : groups) groupCombo_.AddString(group.c_str());
  if (groupCombo_.SetCurSel(selected) == CB_ERR) VRQ_TRACE_ERROR("No group at index " << selected);
}

AddEditContactController::Form AddEditContactWindow::form() {
  AddEditContactController::Form f;
  f.nickname = windowTextOf(nicknameEdit_);
  f.sipAddress = windowTextOf(sipEdit_);
  f.lastName = windowTextOf(lastNameEdit_);
  f.firstName = windowTextOf(firstNameEdit_);
  f.email = windowTextOf(emailEdit_);
  f.business = windowTextOf(businessEdit_);
  f.home = windowTextOf(homeEdit_);
  f.mobile = windowTextOf(mobileEdit_);
  f.pager = windowTextOf(pagerEdit_);
  f.fax = windowTextOf(faxEdit_);
  f.ringSoundPath = windowTextOf(ringSoundEdit_);
  f.localPhotoPath = windowTextOf(localPhotoEdit_);
  f.friendFlag = friendCheck_.isChecked();
  f.trusted = trustedCheck_.isChecked();
  return f;
}

bool AddEditContactWindow::save() {
  if (controller_ == nullptr) return false;
  const AddEditContactController::Form f = form();
  if (!controller_->checkFormFiles(trim(f.ringSoundPath), trim(f.localPhotoPath))) return false;
  try {
    controller_->saveContactInfo(f);
  } catch (const Controller::SaveContactException&) {
    // The user was told why; the form stays as it is.
    return false;
  }
  return true;
}

void AddEditContactWindow::onSaveButtonClicked() {
  // Ends this window and its controller: nothing of either after the call.
  if (save()) controller_->closeView();
}

void AddEditContactWindow::onDeleteButtonClicked() {
  if (controller_ == nullptr) return;
  try {
    controller_->deleteContact();
  } catch (const Controller::DeleteContactException&) {
    return;
  }
  controller_->closeView();
}

void AddEditContactWindow::onCancelButtonClicked() {
  if (controller_ != nullptr) controller_->closeView();
}

void AddEditContactWindow::OnClose() {
  // The controller destroys the window through the view manager; the
  // default close would destroy it a second time.
  if (controller_ != nullptr) controller_->closeView();
}

void AddEditContactWindow::onRingSoundBrowse() {
  std::wstring path;
  if (fileDialog(controller_, path, true, L"wav", L"", L"Wave Files (*.wav)|*.wav||", L"", OFN_HIDEREADONLY, L"") == 0)
    ringSoundEdit_.SetWindowText(path.c_str());
}

void AddEditContactWindow::onLocalPhotoBrowse() {
  std::wstring path;
  if (fileDialog(controller_, path, true, L"jpg", L"", L"Images (*.jpg;*.png)|*.jpg;*.png||", L"", OFN_HIDEREADONLY,
                 L"") == 0)
    localPhotoEdit_.SetWindowText(path.c_str());
}

void AddEditContactWindow::onGroupChanged() {
  if (controller_ != nullptr) controller_->setGroup(groupCombo_.GetCurSel());
}

void AddEditContactWindow::onPreferredChanged() {
  const int selected = preferredCombo_.GetCurSel();
  if (controller_ != nullptr && selected >= 0)
    controller_->setPreferredPhone(static_cast<int>(preferredCombo_.GetItemData(selected)));
}

void registerAddEditContactView(ViewManager& views) {
  ViewKind kind;
  kind.makeController = [](const ViewCreation& creation) -> Controller::IController* {
    return new AddEditContactController(static_cast<const AddEditContactController::Contact*>(creation.controllerData));
  };
  kind.makeView = [](const ViewCreation& creation) -> IManagedView* {
    return new AddEditContactWindow(static_cast<AddEditContactController*>(creation.controller));
  };
  views.registerViewKind(AddEditContactController::kViewId, kind);
}

}  // namespace UI
}  // namespace VRQ
