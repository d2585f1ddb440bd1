#include "UI/Directory/AddEditContactWindow.h"

#include <afxdlgs.h>

#include "Controller/Context/ClientContext.h"
#include "Controller/Presence/PreAuthorization.h"
#include "Controls/CreateChildren.h"
#include "Controls/WindowText.h"
#include "Misc/DbgMsg.h"
#include "Misc/StringUtils.h"
#include "Misc/Texts.h"
#include "Skin/SkinGlobals.h"
#include "UI/Contacts/ContactPhotoRule.h"
#include "UI/Contacts/EditorFrame.h"
#include "ViewKit/Dialogs/UIUtils.h"
#include "ViewKit/Views/ViewKind.h"
#include "ViewKit/Views/ViewManager.h"
#include "vrqdata/Directory.h"
#include "vrqdata/ServicePackage.h"
#include "vrqmisc/KeswinIni.h"

namespace VRQ {
namespace UI {

using Controller::AddEditContactController;

BEGIN_MESSAGE_MAP(AddEditContactWindow, SkinFrameWnd)
  ON_WM_CREATE()
  ON_WM_CLOSE()
  ON_CBN_SELENDOK(AddEditContactWindow::Id::addEditContactGroupComboBox, &AddEditContactWindow::onGroupChanged)
  ON_CBN_SELENDOK(AddEditContactWindow::Id::addEditContactPreferredPhoneComboBox,
                  &AddEditContactWindow::onPreferredChanged)
  END_MESSAGE_MAP()

  AddEditContactWindow::AddEditContactWindow(AddEditContactController* controller, const ViewManager* views)
      : ManagedWindow(controller),
        photo_(Skin::SkinGlobals::instance().getActionQueue(), Skin::SkinGlobals::instance().getAuthenticator()),
        views_(views) {
    VRQ_TRACE_FUNCTION();
    VRQ_ASSERT(controller_ != 0);
    // The photo is cached under the contact's address.
    if (controller_ != nullptr) photo_.setContactKey(controller_->getContact().primaryContact);
    create();
  }

AddEditContactWindow::~AddEditContactWindow() {
  VRQ_TRACE_FUNCTION();
  if (controller_ != nullptr) {
    controller_->removeEnabledFeaturesListener(this);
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
  createOrFail<CreateAddEditContactWindowException>("AddEditContactWindow creation failed.", [this] {
    createChildren(this, child(addLabel_, Id::addEditContactAddLabel, SkinStatic::TYPE_TEXT),
                   child(editLabel_, Id::addEditContactEditLabel, SkinStatic::TYPE_TEXT));
    const std::pair<SkinEdit*, int> edits[] = {
        {&nicknameEdit_, Id::addEditContactNickNameEdit},   {&sipEdit_, Id::addEditContactSipEdit},
        {&lastNameEdit_, Id::addEditContactLastNameEdit},   {&firstNameEdit_, Id::addEditContactFirstNameEdit},
        {&emailEdit_, Id::addEditContactEmailEdit},         {&businessEdit_, Id::addEditContactBusinessEdit},
        {&homeEdit_, Id::addEditContactHomeEdit},           {&mobileEdit_, Id::addEditContactMobileEdit},
        {&pagerEdit_, Id::addEditContactPagerEdit},         {&faxEdit_, Id::addEditContactFaxEdit},
        {&ringSoundEdit_, Id::addEditContactRingSoundEdit}, {&localPhotoEdit_, Id::addEditContactLocalPhotoEdit}};
    for (const auto& edit : edits) edit.first->create(this, edit.second);
    createChildren(
        this, child(friendCheck_, Id::addEditContactFriendCheckBox),
        child(trustedCheck_, Id::addEditContactTrustedCheckBox),
        child(favoriteCheck_, Id::addEditContactFavoriteCheckBox),
        child(preAuthorizeCheck_, Id::addEditContactPreAuthorizeCheckBox),
        child(watchCheck_, Id::addEditContactWatchContactCheckBox).onClick(&AddEditContactWindow::onWatchContact),
        child(groupCombo_, Id::addEditContactGroupComboBox),
        child(preferredCombo_, Id::addEditContactPreferredPhoneComboBox), child(photo_, Id::addEditContactPhotoUrl),
        child(addButton_, Id::addEditContactAddButton).onClick(&AddEditContactWindow::onSaveButtonClicked),
        child(editButton_, Id::addEditContactEditButton).onClick(&AddEditContactWindow::onSaveButtonClicked),
        child(deleteButton_, Id::addEditContactDeleteButton).onClick(&AddEditContactWindow::onDeleteButtonClicked),
        child(cancelButton_, Id::addEditContactCancelButton).onClick(&AddEditContactWindow::onCancelButtonClicked),
        child(ringSoundBrowse_, Id::addEditContactRingSoundBrowse).onClick(&AddEditContactWindow::onRingSoundBrowse),
        child(localPhotoBrowse_, Id::addEditContactLocalPhotoBrowse)
            .onClick(&AddEditContactWindow::onLocalPhotoBrowse));
  });
  fillPreferredPhones();
  if (controller_ != nullptr) {
    controller_->setView(this);
    controller_->addEnabledFeaturesListener(this);
  }
  return 0;
}

void AddEditContactWindow::doneSkinning() {
  SkinFrameWnd::doneSkinning();
  // The view manager registered this window under the controller's id.
  if (controller_ != nullptr) controller_->attachView(AddEditContactController::kViewId);
}

bool AddEditContactWindow::showView(int state) { return showEditorFrameOverTheMainWindow(*this, state, placed_, views_); }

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
  SetWindowText(Data::text(editMode ? L"ADDEDITCONTACT_EDITTITLE" : L"ADDEDITCONTACT_ADDTITLE").c_str());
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
  photo_.showPhotoOf(contact);
  trustedCheck_.setChecked(contact.trusted);
  if (Data::KeswinIni::instance().usePresenceLists) {
    watchCheck_.setChecked(contact.buddy);
    // A watched contact is a favourite by being watched.
    favoriteCheck_.setChecked(contact.favorite || contact.buddy);
  } else {
    friendCheck_.setChecked(contact.buddy);
  }
  const int preferred = controller_ != nullptr ? controller_->getPreferredPhone() : contact.preferredPhoneType;
  for (int i = 0; i < preferredCombo_.GetCount(); ++i)
    if (static_cast<int>(preferredCombo_.GetItemData(i)) == preferred) preferredCombo_.SetCurSel(i);
  onEnabledFeaturesChanged();
}

void AddEditContactWindow::onEnabledFeaturesChanged() {
  if (controller_ == nullptr) return;
  const std::uint32_t features = controller_->getEnabledFeatures();
  trustedCheck_.ShowWindow((features & VRQ::Data::ServicePackage::Collaboration) != 0 ? SW_SHOW : SW_HIDE);
  const bool lists = Data::KeswinIni::instance().usePresenceLists;
  friendCheck_.ShowWindow(lists ? SW_HIDE : SW_SHOW);
  favoriteCheck_.ShowWindow(lists ? SW_SHOW : SW_HIDE);
  watchCheck_.ShowWindow(lists ? SW_SHOW : SW_HIDE);
  // Offered unticked and off: watching the contact turns it on.
  preAuthorizeCheck_.ShowWindow(Controller::isPreAuthorizeAllowed(windowTextOf(sipEdit_)) ? SW_SHOW : SW_HIDE);
  preAuthorizeCheck_.EnableWindow(FALSE);
  preAuthorizeCheck_.setChecked(false);
  applyListState();
}

void AddEditContactWindow::applyListState() {
  const int state = Data::Directory::instance().getListState();
  if (state == 1 || state == 2) {
    watchCheck_.EnableWindow(FALSE);
    favoriteCheck_.EnableWindow(FALSE);
    preAuthorizeCheck_.EnableWindow(FALSE);
  } else if (state == 3) {
    preAuthorizeCheck_.EnableWindow(FALSE);
  }
}

void AddEditContactWindow::onWatchContact() {
  const bool offered = preAuthorizeCheck_.IsWindowVisible() != FALSE;
  if (watchCheck_.isChecked()) {
    favoriteCheck_.setChecked(true);
    if (offered) {
      preAuthorizeCheck_.EnableWindow(TRUE);
      preAuthorizeCheck_.setChecked(true);
    }
  } else if (offered) {
    preAuthorizeCheck_.EnableWindow(FALSE);
    preAuthorizeCheck_.setChecked(false);
  }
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
  if (Data::KeswinIni::instance().usePresenceLists) {
    f.friendFlag = watchCheck_.isChecked();
    f.favorite = favoriteCheck_.isChecked();
    f.preAuthorize = preAuthorizeCheck_.isChecked();
  } else {
    f.friendFlag = friendCheck_.isChecked();
  }
  f.trusted = trustedCheck_.isChecked();
  return f;
}

bool AddEditContactWindow::save() {
  if (controller_ == nullptr) return false;
  AddEditContactController::Form f = form();
  if (!controller_->checkFormFiles(trim(f.ringSoundPath), trim(f.localPhotoPath))) return false;
  // Removed from the address book instead: the window is done.
  if (controller_->askRemoveFromFavorites(f.nickname, f.favorite, f.friendFlag)) return true;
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
    return new AddEditContactController(Controller::ClientData::ofRun(),
                                        Controller::ClientContext::given(creation.context),
                                        static_cast<const AddEditContactController::Contact*>(creation.controllerData));
  };
  kind.makeView = [&views](const ViewCreation& creation) -> IManagedView* {
    return new AddEditContactWindow(static_cast<AddEditContactController*>(creation.controller), &views);
  };
  views.registerViewKind(AddEditContactController::kViewId, kind);
}

}  // namespace UI
}  // namespace VRQ
